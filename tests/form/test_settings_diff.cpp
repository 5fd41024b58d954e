// tripconf-cli diff and the comparison under it: a file with itself, files that edit --set made different,
// the differences applied through the controls, and a device against its own memory.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "common/language.h"
#include "form/form_set.h"
#include "form/settings_diff.h"
#include "model/edit_session.h"
#include "model/image_layout.h"
#include "model/settings_file.h"
#include "support/cli_run.h"
#include "support/editor_model.h"
#include "support/sim_process.h"

using namespace tc;
using namespace tc::test;

namespace {

// Only array entries with a "control" key are collected, so block summaries without one are left
// out.
QStringList Controls(const QByteArray& json) {
    QStringList names;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array())
        if (v.toObject().contains(QLatin1String("control")))
            names << v.toObject().value("control").toString();
    return names;
}

// Blocks 0..10 and 13 are joined in that order. Blocks 11 and 12 are left out, so a difference in
// the block 12 journal does not show up in this comparison.
QByteArray SettingsBlocks(const TMK& m) {
    QByteArray all;
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
        all += m.Blocks[k];
    return all;
}

} // namespace

class TestSettingsDiff : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The seed decides the generated contents, so the same name, code, variant and seed always
    // give the same file.
    QString DeviceFile(const QString& name, uint16_t code, uint8_t variant, uint8_t seed) {
        TEditorModel m(code, variant, 0, seed);
        const QString file = path(name);
        WriteSettingsFile(file, code, m.model.Image);
        return file;
    }

    // B made from A by edit --set; the test stops when edit refuses.
    QString Edited(const QString& a, const QStringList& sets, const QString& name) {
        QStringList args{"edit", a, "-o", path(name)};
        for (const QString& s : sets)
            args << "--set" << s;
        const TCliRun r = RunCli(args);
        // On refusal the CLI's stderr is logged and an empty path is returned, and each caller
        // then fails its QVERIFY on it.
        if (r.exitCode != 0) qWarning("%s", r.err.constData());
        return r.exitCode == 0 ? path(name) : QString();
    }

  private slots:
    void fileAgainstItself_data() {
        QTest::addColumn<uint16_t>("code");
        QTest::addColumn<int>("variant");
        QTest::newRow("car") << kCar << 1;
        QTest::newRow("boat") << kBoat << 0;
        QTest::newRow("hybrid") << kHybrid << 6;
        QTest::newRow("truck") << kTruck << 0;
    }
    // Comparing a file with itself exits 0. Text output is empty and JSON output is an empty
    // array.
    void fileAgainstItself() {
        QFETCH(uint16_t, code);
        QFETCH(int, variant);
        const QString a = DeviceFile("self.ordvp", code, uint8_t(variant), 7);
        for (const char* format : {"text", "json"}) {
            const TCliRun r = RunCli({"diff", a, a, "--format", format});
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.outText().trimmed(),
                     format == QLatin1String("json") ? QStringLiteral("[]") : QString());
        }
    }

    void listsExactlyTheEditedControls_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("listed");
        // Indexed sets are reported by name where one exists: "night.role.5" is listed as
        // "night.role.ActiveItemColour", while "x4.1.2" and "day.palette.2" keep their index form.
        const QStringList sets{"seTankLimit=21",         "rgExp100ArrowLim=1", "cbDispShowTitle=false",
                               "meIntenseDayTime=07:15", "x4.1.2=3",           "day.palette.2=1,2,3",
                               "night.role.5=9"};
        const QStringList listed{"seTankLimit",     "rgExp100ArrowLim",
                                 "cbDispShowTitle", "meIntenseDayTime",
                                 "day.palette.2",   "night.role.ActiveItemColour",
                                 "x4.1.2"};
        for (const char* lang : {"ru", "en"})
            QTest::newRow(lang) << QString::fromLatin1(lang) << sets << listed;
    }
    void listsExactlyTheEditedControls() {
        QFETCH(QString, lang);
        QFETCH(QStringList, sets);
        QFETCH(QStringList, listed);
        const QString a = DeviceFile("a.ordvp", kCar, 1, 3);
        const QString b = Edited(a, sets, "b.ordvp");
        QVERIFY(!b.isEmpty());
        const TCliRun json = RunCli({"diff", a, b, "--format", "json", "--lang", lang});
        // Exit 1 means that differences were found. Exit 0 means the files match, and the trouble
        // test expects 2 for errors.
        QCOMPARE(json.exitCode, 1);
        QStringList names = Controls(json.out), want = listed;
        names.sort();
        want.sort();
        QCOMPARE(names.join(QLatin1Char(' ')), want.join(QLatin1Char(' ')));
        // No byte outside them differs, and the text names the same rows.
        QCOMPARE(QJsonDocument::fromJson(json.out).array().size(), listed.size());
        const TCliRun text = RunCli({"diff", a, b, "--lang", lang});
        QCOMPARE(text.exitCode, 1);
        for (const QString& name : listed)
            QVERIFY2(text.outText().contains('(' + name + ")\n"), qPrintable(name));
        const bool en = lang == QLatin1String("en");
        // New values are shown after "+ ": a false checkbox appears as its localized unticked
        // word, a colour as RGB, and a time as hh:mm.
        QVERIFY(text.outText().contains(en ? "+ unticked" : "+ не отмечен"));
        QVERIFY(text.outText().contains("+ RGB 1, 2, 3"));
        QVERIFY(text.outText().contains("+ 07:15"));
    }

    // The comparison's rows committed on A give the bytes edit --set gave B, and nothing differs after.
    void applyEqualsEditSet_data() {
        QTest::addColumn<uint16_t>("code");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("sets");
        QTest::newRow("car") << kCar << 1
                             << QStringList{"seTankLimit=21",          "rgExp100ArrowLim=2", "x4.1.2=3",
                                            "day.palette.2=1,2,3",     "night.role.5=9",     "sghmParams.0=0",
                                            "meIntenseNightTime=21:30"};
        QTest::newRow("truck") << kTruck << 0
                               << QStringList{"seTankLimit=33", "seVelocityLimit=90", "cbDispShowTitle=true",
                                              "x9.0.4=3"};
    }
    void applyEqualsEditSet() {
        QFETCH(uint16_t, code);
        QFETCH(int, variant);
        QFETCH(QStringList, sets);
        const QString a = DeviceFile("apply-a.ordvp", code, uint8_t(variant), 11);
        const QString b = Edited(a, sets, "apply-b.ordvp");
        QVERIFY(!b.isEmpty());
        TMK ma, mb;
        LoadModelFromFile(ma, a);
        LoadModelFromFile(mb, b);
        {
            // The inner scope makes the sessions and forms end, after fa.Ok(), before the models
            // are compared, so the check below looks at ma's blocks themselves.
            TEditSession sa(ma, TEditKind::Settings);
            TEditSession sb(mb, TEditKind::Settings);
            form::TSettingsForm fa(sa);
            const form::TSettingsForm fb(sb);
            const form::TSettingsDiff diff = form::CompareSettings(fa, fb);
            QVERIFY(!diff.rows.empty());
            std::vector<const form::TDiffRow*> rows;
            for (const form::TDiffRow& row : diff.rows)
                rows.push_back(&row);
            // ApplyDiffRows returns one message per row it could not apply, so an empty list means
            // every row took.
            QCOMPARE(form::ApplyDiffRows(fa, rows), QStringList());
            // After applying, comparing again must find no rows at all.
            QVERIFY(form::CompareSettings(fa, fb).Equal());
            fa.Ok();
        }
        QCOMPARE(SettingsBlocks(ma), SettingsBlocks(mb));
    }

    // One row is given a value that no control accepts. Exactly that row must be reported, with
    // its caption first, while the other row is still applied.
    void refusedRowsAreReportedAndTheRestApplied() {
        const QString a = DeviceFile("r-a.ordvp", kCar, 1, 5);
        const QString b = Edited(a, {"seTankLimit=21", "seVelocityLimit=90"}, "r-b.ordvp");
        TMK ma, mb;
        LoadModelFromFile(ma, a);
        LoadModelFromFile(mb, b);
        TEditSession sa(ma, TEditKind::Settings);
        TEditSession sb(mb, TEditKind::Settings);
        form::TSettingsForm fa(sa);
        const form::TSettingsForm fb(sb);
        form::TSettingsDiff diff = form::CompareSettings(fa, fb);
        QCOMPARE(diff.rows.size(), size_t(2));
        // This replaces the row's sets, so only this value is tried for that row.
        diff.rows[0].sets = {{diff.rows[0].name, QStringLiteral("100000")}}; // no control holds it
        const QStringList errors = form::ApplyDiffRows(fa, {&diff.rows[0], &diff.rows[1]});
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].startsWith(diff.rows[0].caption));
        const form::TSettingsDiff after = form::CompareSettings(fa, fb);
        // After the apply, only the refused row still differs.
        QCOMPARE(after.rows.size(), size_t(1));
        QCOMPARE(after.rows[0].name, diff.rows[0].name);
    }

    void deviceEqualsItsDumpedMemory() {
        const QString a = DeviceFile("dev-a.ordvp", kCar, 0, 2);
        TSimProcess sim;
        // The simulator generates device memory from its own seed, so the file and the device
        // differ, and the comparison is run once against the port and once against a dump of the
        // same memory.
        QVERIFY2(sim.Start({"--address", "0xFE", "--model", "1", "--generate", "--seed", "4"}),
                 qPrintable(sim.Errors()));
        const TCliRun device = RunCli({"diff", a, "--port", sim.Path(), "--format", "json", "--lang", "en"});
        // Stop returns the memory the simulator held, which becomes the dump.
        const QByteArray memory = sim.Stop();
        QCOMPARE(device.exitCode, 1);
        QVERIFY(!memory.isEmpty());
        const QString dumped = path("dumped.ordvp");
        // The dump is written with model code 1 to match the simulator's --model 1.
        WriteSettingsFile(dumped, 1, ImageFromMemory(memory));
        const TCliRun file = RunCli({"diff", a, dumped, "--format", "json", "--lang", "en"});
        QCOMPARE(file.exitCode, 1);
        // More than ten differing controls shows that the port comparison did real work before its
        // output is matched with the file comparison's.
        QVERIFY(Controls(device.out).size() > 10);
        QCOMPARE(device.outText(), file.outText());
    }

    // Bytes no control edits are summarised by the block that holds them, named by what it holds.
    void unEditedBytesSummarisedByBlock_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("line");
        QTest::newRow("en") << "en"
                            << "  engine fault journal (block 12): 1 bytes differ";
        QTest::newRow("ru") << "ru"
                            << "  журнал ошибок ЭБУ (блок 12): ";
    }
    void unEditedBytesSummarisedByBlock() {
        QFETCH(QString, lang);
        QFETCH(QString, line);
        // Block 12's descriptor in the image header locates the journal. The checks ensure that
        // offset 10 lies inside both the block and the image.
        const QString a = DeviceFile("journal-a.ordvp", kCar, 0, 3);
        TSettingsFileContents contents = ReadSettingsFile(a);
        const TBlockDescriptor journal = TImageHeader::FromImage(contents.Image).Blocks[12];
        QVERIFY(journal.DataInside(contents.Image.size()) && journal.DataLength() > 10);
        // XOR with a non-zero mask always changes the byte, so exactly one byte differs.
        contents.Image[journal.Position() + 10] = char(contents.Image[journal.Position() + 10] ^ 0x5A);
        const QString b = path("journal-b.ordvp");
        WriteSettingsFile(b, contents.ModelCode, contents.Image);

        const TCliRun text = RunCli({"diff", a, b, "--lang", lang});
        QCOMPARE(text.exitCode, 1);
        QVERIFY2(text.outText().contains(line), qPrintable(text.outText()));
        const TCliRun json = RunCli({"diff", a, b, "--format", "json", "--lang", lang});
        QCOMPARE(json.exitCode, 1);
        // No control covers these bytes, so the JSON holds a single block entry giving the block
        // number and the count of changed bytes.
        QVERIFY(Controls(json.out).isEmpty());
        const QJsonArray all = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].toObject().value("block").toInt(), 12);
        QCOMPARE(all[0].toObject().value("bytes").toInt(), 1);
    }

    void trouble_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("one file") << QStringList{"diff", "ONE"};
        QTest::newRow("missing file") << QStringList{"diff", "ONE", "/nonexistent/b.ordvp"};
        QTest::newRow("format") << QStringList{"diff", "ONE", "ONE", "--format", "xml"};
        QTest::newRow("no device") << QStringList{"diff", "ONE", "--port", "/dev/tripconf-test-no-such-port"};
    }
    void trouble() {
        QFETCH(QStringList, args);
        const QString one = DeviceFile("one.ordvp", kCar, 1, 1);
        // The placeholder ONE is replaced by a real settings file, so each case fails only for the
        // reason its name gives.
        args.replaceInStrings("ONE", one);
        const TCliRun r = RunCli(args);
        // Each case must exit 2, write nothing to stdout and leave a message on stderr.
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSettingsDiff)
#include "test_settings_diff.moc"
