#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "model/settings_file.h"
#include "support/cli_run.h"
#include "support/editor_model.h"
#include "support/settings_image.h"

using namespace tc;
using namespace tc::test;

namespace {

// A wild block count is all that differs: the model never reads it, so every command acts alike on both.
constexpr uint32_t kWildBlockCount = 0x3A3A3A3A;
const char* const kReasonEn = "the block count is 976894522, where there are 1 to 14 blocks";
const char* const kReasonRu = "число блоков 976894522, а их бывает от 1 до 14";

} // namespace

class TestSettingsFileCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_good, m_odd;

    QString path(const QString& name) const { return m_dir.filePath(name); }

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        TEditorModel m(kCar, 0, ProtocolIndexOfCode(kCar, 0, 11));
        m_good = path("good.ordvp");
        m_odd = path("odd.ordvp");
        WriteSettingsFile(m_good, kCar, m.model.Image);
        QByteArray odd = m.model.Image;
        le::setU32(odd, 0, kWildBlockCount);
        WriteSettingsFile(m_odd, kCar, odd);
    }

    void infoSaysWhetherItLooksLikeSettings_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("odd");
        QTest::addColumn<QStringList>("reasons");
        QTest::newRow("settings") << "en" << false << QStringList();
        QTest::newRow("odd, en") << "en" << true << QStringList{kReasonEn};
        QTest::newRow("odd, ru") << "" << true << QStringList{kReasonRu};
    }
    void infoSaysWhetherItLooksLikeSettings() {
        QFETCH(QString, lang);
        QFETCH(bool, odd);
        QFETCH(QStringList, reasons);
        QStringList args{"info", odd ? m_odd : m_good};
        if (!lang.isEmpty()) args << "--lang" << lang;
        const TCliRun r = RunCli(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        // After every key of the header, so that readers of the older output keep working.
        QCOMPARE(o.keys().size(), 9);
        QVERIFY(r.out.indexOf("\"plausible\"") > r.out.indexOf("\"blocks\""));
        QVERIFY(r.out.indexOf("\"reasons\"") > r.out.indexOf("\"plausible\""));
        QCOMPARE(o["plausible"].toBool(true), !odd);
        QCOMPARE(o["plausible"].isBool(), true);
        QCOMPARE(o["reasons"].toVariant().toStringList(), reasons);
        QCOMPARE(o["blockCount"].toInteger(), qint64(odd ? kWildBlockCount : 14));
    }

    // Every command that acts on a settings file does what it does with any file, and says on standard
    // error when the file does not look like settings.
    void commandsWarnAndGoOn_data() {
        QTest::addColumn<QStringList>("args"); // @ is the settings file, ~ the test folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("journals") << QStringList{"journals", "@", "--lang", "en"} << kReasonEn;
        QTest::newRow("fields") << QStringList{"fields", "@"} << kReasonRu;
        QTest::newRow("edit") << QStringList{"edit", "@", "-o", "~/edited.ordvp", "--lang", "en"}
                              << kReasonEn;
        QTest::newRow("render") << QStringList{"render", "@", "--screen", "x4:1", "-o", "~/x4.png"}
                                << kReasonRu;
        QTest::newRow("export-image") << QStringList{"export-image", "@", "~/image.bin"} << kReasonRu;
        QTest::newRow("tank export") << QStringList{"tank", "export", "@", "~/t.ordvo"} << kReasonRu;
        QTest::newRow("maint import")
            << QStringList{"maint", "import", "@", "~/m.ordvt", "-o", "~/m.ordvp", "--lang", "en"}
            << kReasonEn;
        // No device there: the same failure for both files, after the warning.
        QTest::newRow("write") << QStringList{"write", "--port", "~/no-port", "--timeout",
                                              "1",     "@",      "--lang",    "en"}
                               << kReasonEn;
    }
    void commandsWarnAndGoOn() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        QVERIFY(RunCli({"maint", "export", m_good, path("m.ordvt")}).exitCode == 0);
        TCliRun runs[2];
        for (int odd = 0; odd < 2; ++odd) {
            QStringList a = args;
            for (QString& s : a)
                s = s == "@" ? (odd ? m_odd : m_good) : s.replace('~', m_dir.path());
            runs[odd] = RunCli(a);
        }
        const TCliRun &good = runs[0], &odd = runs[1];
        QVERIFY2(good.exitCode >= 0, good.err.constData());
        QCOMPARE(odd.exitCode, good.exitCode);
        QCOMPARE(odd.out, good.out);
        QVERIFY2(!good.errText().contains(reason), good.err.constData());
        QVERIFY2(odd.errText().contains(reason), odd.err.constData());
        QVERIFY2(odd.errText().contains(m_odd), odd.err.constData());
        // The warning comes first; whatever the command says after it is what it said before.
        QVERIFY(odd.errText().endsWith(good.errText()));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFileCli)
#include "test_settings_file_cli.moc"
