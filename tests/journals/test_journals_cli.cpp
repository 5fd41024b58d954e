/*
 * End-to-end tests of the journals, osc and render command-line commands on a settings file built
 * once in initTestCase. Each test runs the CLI through RunCli, then builds the same grids, sample
 * table or picture in-process from the same file and compares the two. The in-process language is
 * switched to English only inside the one test that asks for it, so the rest produce Russian
 * texts. Bad arguments must give exit status 2, and a file that cannot be loaded must give 1.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "catalogues/catalogue_context.h"
#include "common/bytes.h"
#include "common/csv.h"
#include "common/language.h"
#include "journals/demo_journals.h"
#include "journals/journal_grids.h"
#include "journals/journal_source.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "oscilloscope/osc_export.h"
#include "oscilloscope/osc_trace.h"
#include "support/cli_run.h"
#include "support/csv_reader.h"
#include "support/env.h"
#include "support/settings_image.h"

using namespace tc;

namespace {

// "[title]" lines start the sections; each holds the rows up to the blank line.
QMap<QString, QString> Sections(const QString& tsv) {
    QMap<QString, QString> sections;
    // Sections are split at blank lines, and a title line such as [trip] loses its brackets: with
    // the newline at 6, mid(1, 4) gives trip. The rows keep a final newline so they compare equal
    // with ToText.
    for (const QString& chunk : tsv.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        const qsizetype nl = chunk.indexOf('\n');
        sections[chunk.mid(1, nl - 2)] = chunk.mid(nl + 1) + '\n';
    }
    return sections;
}

// Converts a JSON array of row arrays into string lists, one per row.
QList<QStringList> Rows(const QJsonArray& rows) {
    QList<QStringList> out;
    for (const QJsonValue& row : rows) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        out << cells;
    }
    return out;
}

} // namespace

class TestJournalsCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_file;
    // Index of the chosen protocol, -1 until initTestCase finds one.
    int m_protocolIndex = -1;

  private slots:
    // Model 1, variant 1, the first protocol whose fault codes are P-codes: not the protocol a fresh
    // catalogue starts with, so the codes show the catalogue was built for the file's settings.
    void initTestCase() {
        // Checking that protocol 0 uses format 1 makes sure the P-code protocol found next lies at
        // an index above 0.
        const TCatalogueContext catalogues = TCatalogueContext::For(1, 1);
        QCOMPARE(catalogues.Prots().Items(0)->FaultCodeFormat, 1);
        for (int i = 0; i < catalogues.Prots().Count() && m_protocolIndex < 0; ++i)
            if (catalogues.Prots().Items(i)->FaultCodeFormat == 0) m_protocolIndex = i;
        QVERIFY(m_protocolIndex > 0);
        const test::TLayout layout = test::StandardLayout();
        QByteArray image = test::MakeImage(8128, layout, 14, 1);
        // Stores the chosen protocol index as a 16-bit value 4 bytes into the area 32 bytes before
        // block 10's address.
        le::setU16(image, layout[10].Address - 32 + 4, uint16_t(m_protocolIndex));
        FillDemoJournals(image);
        m_file = m_dir.filePath("demo.ordvp");
        WriteSettingsFile(m_file, 1, image);
    }

    void tsvMatchesTheViewersGrids() {
        const tc::test::TCliRun r = tc::test::RunCli({"journals", m_file, "--lang", "en"});
        QCOMPARE(r.exitCode, 0);
        // The in-process grids must use English texts like the --lang en run. Resetting the
        // language afterwards lets the later tests build Russian grids.
        SetEnglish(true);
        TMK model;
        LoadModelFromFile(model, m_file);
        model.RebuildProtCatalogue();
        const JournalGrids g =
            BuildJournalGrids(JournalBlocksOf(model), CurrentFaultCodeContext(model), TextStyle::Current());
        SetEnglish(false);
        const QMap<QString, QString> s = Sections(r.out);
        QCOMPARE(s.value("trip"), g.trip.ToText());
        QCOMPARE(s.value("tank"), g.tank.ToText());
        // Statistics titles join the group's grid name and its caption.
        QCOMPARE(s.value("statistics sgAllSum: Cumulative / General"), g.statistics[0].ToText());
        QCOMPARE(s.value("statistics sgGasOnlySum: Gas only"), g.statistics[7].ToText());
        QCOMPARE(s.value("faults"), g.faults.ToText());
        QCOMPARE(s.value("freeze frame 0"), g.freezeFrames[0].ToText());
        QVERIFY(!s.contains("freeze frame 2")); // no freeze frame stored with that fault
        QCOMPARE(g.faults.at(1, 2), QStringLiteral("P0301"));
    }

    void jsonInRussian() {
        // Without --lang the output is Russian, as the texts below check.
        const tc::test::TCliRun r = tc::test::RunCli({"journals", m_file, "--format", "json"});
        QCOMPARE(r.exitCode, 0);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Format 0 shows that the catalogue was rebuilt for the stored protocol index.
        QCOMPARE(o["faultCodeFormat"].toInt(), 0);
        const QList<QStringList> trip = Rows(o["trip"].toArray());
        QCOMPARE(trip.size(), 22);
        QCOMPARE(trip[1][0], QString::fromUtf8("Посл."));
        QCOMPARE(trip[21][1], QString::fromUtf8("Пусто"));
        const QJsonArray stats = o["statistics"].toArray();
        QCOMPARE(stats.size(), 8);
        QCOMPARE(stats[5].toObject()["caption"].toString(),
                 QString::fromUtf8("Сброс 2 ( Между заправками )"));
        QCOMPARE(Rows(o["faults"].toArray())[1][2], QStringLiteral("P0301"));
        const QJsonArray frames = o["freezeFrames"].toArray();
        QCOMPARE(frames.size(), 2);
        // Each frame carries the fault record it belongs to, and the second frame belongs to
        // record 1.
        QCOMPARE(frames[1].toObject()["record"].toInt(), 1);
        QCOMPARE(Rows(frames[1].toObject()["rows"].toArray())[0],
                 QStringList({QString::fromUtf8("Код ошибки"), "P0171"}));
    }

    // The CSV holds the same sections as the text output: a title record, the grid's rows, an empty record.
    void csvInRussianReadsBackAsTheGrids() {
        const tc::test::TCliRun r = tc::test::RunCli({"journals", m_file, "--format", "csv"});
        QCOMPARE(r.exitCode, 0);
        // The separator follows the current decimal point, so the reader must use the same one.
        const QChar separator = CsvSeparatorFor(TextStyle::Current().point);
        const tc::test::TCsvRead csv = tc::test::ReadCsv(r.out, separator);
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QVERIFY(csv.bom);
        TMK model;
        LoadModelFromFile(model, m_file);
        model.RebuildProtCatalogue();
        const JournalGrids g =
            BuildJournalGrids(JournalBlocksOf(model), CurrentFaultCodeContext(model), TextStyle::Current());
        QList<QStringList> expected;
        auto section = [&](const QString& title, const TextGrid& grid) {
            expected << QStringList{title} << grid.cells << QStringList{QString()};
        };
        section("trip", g.trip);
        section("tank", g.tank);
        // Each of the kStatGroups groups gives a section titled by its grid name and caption.
        for (int i = 0; i < kStatGroups; ++i)
            section(QStringLiteral("statistics %1: %2")
                        .arg(QString::fromLatin1(StatGroups()[i].grid), StatGroups()[i].caption.text()),
                    g.statistics[i]);
        section("faults", g.faults);
        section("freeze frame 0", g.freezeFrames[0]);
        section("freeze frame 1", g.freezeFrames[1]);
        QCOMPARE(csv.records, expected);
        QVERIFY(csv.records.contains(QStringList{QString::fromUtf8("Код ошибки"), "P0171"}));

        // -o writes the same bytes to a file.
        const QString out = m_dir.filePath("journals.csv");
        QCOMPARE(tc::test::RunCli({"journals", m_file, "--format", "csv", "-o", out}).exitCode, 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must match standard output byte for byte.
        QCOMPARE(file.readAll(), r.out);
    }

    // Every sample as the viewer's screen reads it, at the voltage scale asked for, with Russian headings.
    void oscilloscopeSamplesAsCsv() {
        const tc::test::TCliRun r = tc::test::RunCli({"osc", m_file, "--volt-scale", "0"});
        QCOMPARE(r.exitCode, 0);
        const tc::test::TCsvRead csv = tc::test::ReadCsv(r.out, CsvSeparatorFor(TextStyle::Current().point));
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QVERIFY(csv.bom);
        TMK model;
        LoadModelFromFile(model, m_file);
        model.LoadOscilloscopeRecords();
        const OscTrace trace = OscTraceOf(model);
        OscView view;
        // The time scale stays as recorded, since none was given, and volt scale 0 matches the
        // --volt-scale 0 argument.
        view.recordedTimeScale = view.timeScale = trace.timeScale;
        view.voltScale = 0;
        view.point = TextStyle::Current().point;
        QCOMPARE(csv.records, OscSampleTable(trace, view));
        // One header record plus one record per sample.
        QCOMPARE(csv.records.size(), 1 + kOscSamples);
        QCOMPARE(csv.records[0], QStringList({QString::fromUtf8("Отсчёт"), QString::fromUtf8("Время, мс"),
                                              QString::fromUtf8("Напряжение, В"), QString::fromUtf8("Код")}));
    }

    void oscilloscopePictureAsRenderDrawsIt() {
        const QString osc = m_dir.filePath("osc-command.png"), render = m_dir.filePath("osc-render.png");
        QCOMPARE(tc::test::RunCli({"osc", m_file, "--format", "png", "--offset", "40", "-o", osc}).exitCode,
                 0);
        QCOMPARE(
            tc::test::RunCli({"render", m_file, "--screen", "osc", "--offset", "40", "-o", render}).exitCode,
            0);
        QCOMPARE(QImage(osc), QImage(render));
        // A file that fails to load gives a null image, and two null images compare equal, so the
        // picture must also be shown to exist.
        QVERIFY(!QImage(osc).isNull());
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // Status 2 marks argument errors, which are reported even though x.ordvp does not exist;
        // status 1 marks a file that cannot be loaded.
        QTest::newRow("no file") << QStringList{"journals"} << 2;
        QTest::newRow("format") << QStringList{"journals", "x.ordvp", "--format", "xml"} << 2;
        QTest::newRow("language") << QStringList{"journals", "x.ordvp", "--lang", "de"} << 2;
        QTest::newRow("missing file") << QStringList{"journals", "/nonexistent/x.ordvp"} << 1;
        QTest::newRow("osc format") << QStringList{"osc", "x.ordvp", "--format", "svg"} << 2;
        QTest::newRow("osc picture without -o") << QStringList{"osc", "x.ordvp", "--format", "png"} << 2;
        // Uses the real file so that only the volt scale of 3 can cause the refusal.
        QTest::newRow("osc volt scale") << QStringList{"osc", m_file, "--volt-scale", "3"} << 2;
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QTEST(tc::test::RunCli(args).exitCode, "status");
    }

    void renderOscilloscope() {
        const QString png = m_dir.filePath("osc.png");
        const tc::test::TCliRun r = tc::test::RunCli({"render", m_file, "--screen", "osc", "--lang", "en",
                                                      "--offset", "-32", "--time-scale", "0", "-o", png});
        QCOMPARE(r.exitCode, 0);
        TMK model;
        LoadModelFromFile(model, m_file);
        model.LoadOscilloscopeRecords();
        const OscTrace trace = OscTraceOf(model);
        OscView view;
        view.recordedTimeScale = trace.timeScale;
        view.timeScale = 0;
        view.voltScale = trace.voltScale;
        view.offset = -32;
        view.english = true;
        view.point = TextStyle::Current().point;
        // The saved PNG is converted to RGB32 so it compares pixel for pixel with the painted
        // image.
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), PaintOscilloscope(trace, view));
        QCOMPARE(
            tc::test::RunCli({"render", m_file, "--screen", "osc", "--volt-scale", "3", "-o", png}).exitCode,
            2);
    }

    void protocolIndexOutOfRangeIsRefused() {
        const test::TLayout layout = test::StandardLayout();
        QByteArray image = test::MakeImage(8128, layout, 14, 1);
        // 300 is out of range for this catalogue; the command must fail with status 1 and print
        // nothing.
        le::setU16(image, layout[10].Address - 32 + 4, 300);
        const QString file = m_dir.filePath("bad.ordvp");
        WriteSettingsFile(file, 1, image);
        const tc::test::TCliRun r = tc::test::RunCli({"journals", file});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_MAIN(TestJournalsCli)
#include "test_journals_cli.moc"
