// The printable settings sheet: it lists what `tripconf-cli fields` lists as visible, with the values the
// editor shows, the layout previews as pictures; the PDF; the command line's errors.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "common/language.h"
#include "common/number_text.h"
#include "form/display_layouts.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_writer.h"
#include "support/cli_run.h"
#include "support/editor_model.h"
#include "support/sheet_parse.h"
#include "support/shots.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// Bytes below 0x20 but tab and line feed (a device's counter names hold them) cannot go into the markup.
QString XmlText(QString text) {
    static const QRegularExpression unfit(QStringLiteral("[\\x{0}-\\x{8}\\x{b}-\\x{1f}]"));
    return text.remove(unfit);
}

QJsonObject Json(const QByteArray& out) {
    return QJsonDocument::fromJson(out).object();
}

int PdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    return int(QString::fromLatin1(pdf).count(page));
}

// A model of each kind the editor's tests know, on a protocol entry of its catalogue.
struct TSample {
    const char* name;
    uint16_t code;
    uint8_t variant;
    int protCode; // the entry with this code; -1: entry protIndex
    int protIndex;
};
const TSample kSamples[] = {
    {"car", kCar, 0, 11, 0},
    {"boat", kBoat, 0, 254, 0},
    {"hybrid", kHybrid, 6, -1, 2},
    {"truck", kTruck, 0, 14, 0},
};

} // namespace

class TestSettingsSheet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString SampleFile(const TSample& s) {
        const int prot = s.protCode < 0 ? s.protIndex : ProtocolIndexOfCode(s.code, s.variant, s.protCode);
        TEditorModel m(s.code, s.variant, prot);
        const QString file = m_dir.filePath(QLatin1String(s.name) + QStringLiteral(".ordvp"));
        WriteSettingsFile(file, s.code, m.model.Image);
        return file;
    }

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void cleanup() { SetEnglish(false); }

    // The sheet written by the command line against what `fields` says of the same file: every control
    // visible on a visible page, in order, with the caption and the value as shown; nothing else.
    void sheetListsWhatFieldsShowsVisible_data() {
        QTest::addColumn<int>("sample");
        QTest::addColumn<QString>("lang");
        for (int i = 0; i < int(std::size(kSamples)); ++i)
            for (const char* lang : {"ru", "en"})
                QTest::addRow("%s-%s", kSamples[i].name, lang) << i << QString::fromLatin1(lang);
    }
    void sheetListsWhatFieldsShowsVisible() {
        QFETCH(int, sample);
        QFETCH(QString, lang);
        const QString file = SampleFile(kSamples[sample]);
        const QString out = m_dir.filePath(QStringLiteral("sheet.html"));
        const TCliRun sheetRun = RunCli({"sheet", file, "--lang", lang, "-o", out});
        QVERIFY2(sheetRun.exitCode == 0, sheetRun.err.constData());
        const TCliRun fieldsRun = RunCli({"fields", file, "--lang", lang});
        QVERIFY2(fieldsRun.exitCode == 0, fieldsRun.err.constData());
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const TParsedSheet sheet = ParseSheet(QString::fromUtf8(f.readAll()));
        QVERIFY2(sheet.wellFormed, qPrintable(sheet.error));

        const QJsonObject json = Json(fieldsRun.out);
        const QJsonObject pages = json["pages"].toObject();
        const QJsonObject controls = json["controls"].toObject();
        // Which page holds a control: the form's tables, in the same language.
        SetEnglish(lang == QLatin1String("en"));
        TMK model;
        LoadModelFromFile(model, file);
        TEditSession session(model, TEditKind::Settings);
        const TSettingsForm form(session);
        const bool displayShown = pages["tsDisp"].toObject()["visible"].toBool();

        QStringList expected, hidden;
        for (const TControl& c : form.Controls()) {
            const QString name = QLatin1String(c.Name());
            const bool onPage = pages[QLatin1String(c.page->name)].toObject()["visible"].toBool() &&
                                (qstrcmp(c.page->pageControl, "pcDisp") != 0 || displayShown);
            (onPage && controls[name].toObject()["visible"].toBool() ? expected : hidden) << name;
        }
        QVERIFY(!hidden.isEmpty()); // the sample hides something, or leaving it out would go untested
        QCOMPARE(sheet.order, expected);

        for (const QString& name : std::as_const(expected)) {
            const QJsonObject c = controls[name].toObject();
            const QList<QStringList>& rows = sheet.rows[name];
            const QJsonValue value = c["value"];
            const TKind kind = ControlOf(form, qPrintable(name)).row->kind;
            if (kind == TKind::Grid || kind == TKind::Table || kind == TKind::CodeList) {
                // A row for each of the grid's rows (a table's data rows, a code list's codes).
                QCOMPARE(rows.size(), value.toArray().size());
                continue;
            }
            const QJsonArray items = c["items"].toArray();
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0].value(0), XmlText(c["caption"].toString()));
            const QString shown = rows[0].value(1);
            if (value.isBool()) {
                QCOMPARE(shown.startsWith(QStringLiteral("☑")), value.toBool());
            } else if (c.contains("items")) {
                const int i = value.toInt(-1);
                QCOMPARE(shown, i >= 0 && i < items.size() ? items[i].toString() : QStringLiteral("—"));
            } else if (value.isString()) {
                QCOMPARE(shown, value.toString().isEmpty() ? QStringLiteral("—") : XmlText(value.toString()));
            } else if (value.isNull()) {
                QCOMPARE(shown, QStringLiteral("—"));
            } else {
                QCOMPARE(kind, TKind::Spin);
                bool ok = false;
                const double number =
                    QString(shown).replace(TextStyle::Current().point, QStringLiteral(".")).toDouble(&ok);
                QVERIFY2(ok, qPrintable(name + QStringLiteral(": ") + shown));
                QCOMPARE(number, value.toDouble());
            }
        }
        // A heading for each page shown, and a picture for each screen of a layout page shown.
        int screens = 0;
        QStringList pagesShown;
        for (const TPage& p : form.Pages())
            if (p.visible && qstrcmp(p.row->name, "tsDisp") != 0 &&
                (qstrcmp(p.row->pageControl, "pcDisp") != 0 || displayShown))
                pagesShown << form.Caption(p);
        for (const TLayoutRow& l : Layouts())
            if (LayoutShown(form, l.layout)) screens += l.screens;
        QCOMPARE(sheet.pages.size(), pagesShown.size());
        for (qsizetype i = 0; i < pagesShown.size(); ++i)
            QVERIFY2(sheet.pages[i].endsWith(pagesShown[i]), qPrintable(sheet.pages[i]));
        QCOMPARE(sheet.images.size(), screens);
        for (const QImage& image : sheet.images)
            QVERIFY(!image.isNull() && image.height() == 240);
        // The heading names the model and the file.
        QVERIFY(sheet.text.contains(form.Context().Caps().ModelName));
        QVERIFY(sheet.text.contains(QFileInfo(file).fileName()));
    }

    // Device texts go into the markup as text: markup characters escaped, bytes XML cannot carry dropped.
    void deviceTextsAreEscaped() {
        TEditorModel m(kCar, 0, ProtocolIndexOfCode(kCar, 0, 11));
        m.Set(4, 68, QByteArray("A<b>&\x01\"Z", 8) + QByteArray(8, '\0'));
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        const TControl& name = ControlOf(form, "eForsTOCntK");
        QVERIFY(form.Visible(name));
        const TParsedSheet sheet = ParseSheet(sheet::SheetHtml(form, sheet::SheetInfoFor(form)));
        QVERIFY2(sheet.wellFormed, qPrintable(sheet.error));
        QCOMPARE(sheet.rows["eForsTOCntK"].value(0).value(1), QStringLiteral("A<b>&\"Z"));
    }

    // The PDF: A4 pages with the pictures in them; written by the command line by its name.
    void pdfIsWritten_data() {
        QTest::addColumn<QString>("lang");
        QTest::newRow("ru") << QStringLiteral("ru");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void pdfIsWritten() {
        QFETCH(QString, lang);
        const QString file = SampleFile(kSamples[0]);
        const QString out = m_dir.filePath(QStringLiteral("sheet-%1.PDF").arg(lang));
        const TCliRun r = RunCli({"sheet", file, "--lang", lang, "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QVERIFY2(PdfPages(pdf) > 1, qPrintable(QString::number(PdfPages(pdf))));
        // Every distinct screen preview went in as a picture.
        const TCliRun html =
            RunCli({"sheet", file, "--lang", lang, "-o", m_dir.filePath(QStringLiteral("s.html"))});
        QCOMPARE(html.exitCode, 0);
        QFile h(m_dir.filePath(QStringLiteral("s.html")));
        QVERIFY(h.open(QIODevice::ReadOnly));
        const qsizetype pictures = ParseSheet(QString::fromUtf8(h.readAll())).sources.size();
        QVERIFY(pictures > 10);
        QCOMPARE(pdf.count("/Subtype /Image"), pictures);
        if (ShotsWanted()) {
            const QString keep =
                ShotPath(QStringLiteral("settings-sheet-%1").arg(lang)).replace(".png", ".pdf");
            QFile::remove(keep);
            QVERIFY(QFile::copy(out, keep));
        }
    }

    void cliRefusesAndWritesNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no format") << QStringList{"@car", "-o", "@out.txt"} << 2
                                   << "as .html or .pdf, not \"out.txt\"";
        QTest::newRow("no extension") << QStringList{"@car", "-o", "@out"} << 2 << "as .html or .pdf";
        QTest::newRow("no output") << QStringList{"@car"} << 2 << "option --o is required";
        QTest::newRow("two files") << QStringList{"@car", "@car", "-o", "@out.html"} << 2
                                   << "exactly one settings file";
        QTest::newRow("bad language")
            << QStringList{"@car", "--lang", "de", "-o", "@out.html"} << 2 << "en or ru";
        QTest::newRow("missing file")
            << QStringList{"@missing.ordvp", "-o", "@out.html"} << 1 << "missing.ordvp";
        QTest::newRow("folder missing")
            << QStringList{"@car", "-o", "@nowhere/out.pdf"} << 1 << "cannot write";
    }
    void cliRefusesAndWritesNothing() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString car = SampleFile(kSamples[0]);
        QStringList full{"sheet"};
        QString out;
        for (const QString& a : std::as_const(args)) {
            full << (a == QLatin1String("@car") ? car : a.startsWith('@') ? m_dir.filePath(a.mid(1)) : a);
            if (full.size() > 2 && full[full.size() - 2] == QLatin1String("-o")) out = full.last();
        }
        const TCliRun r = RunCli(full);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
        if (!out.isEmpty()) QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestSettingsSheet)
#include "test_settings_sheet.moc"
