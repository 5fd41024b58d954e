// tripconf-cli fields and edit on settings files of several devices: the JSON shapes, committed values,
// OK and Cancel, and every refusal ending with status 1 and no file.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "model/settings_file.h"
#include "support/bytes_compare.h"
#include "support/cli_run.h"
#include "support/editor_model.h"

using namespace tc;
using namespace tc::test;

namespace {

// A parse error is only warned about; the empty object returned then makes the key checks fail
// instead of crashing.
QJsonObject Parse(const QByteArray& out) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &err);
    if (err.error != QJsonParseError::NoError) qWarning("%s", qPrintable(err.errorString()));
    return doc.object();
}

// The line of one control in the printed JSON.
QString Line(const TCliRun& r, const QString& name) {
    // Finds the printed line whose trimmed text starts with the quoted control name, so tests can
    // match one entry's exact formatting, including key order, number spelling and the trailing
    // comma; an empty string means no line matched.
    for (const QString& line : r.outText().split('\n'))
        if (line.trimmed().startsWith('"' + name + '"')) return line.trimmed();
    return {};
}

} // namespace

class TestFormCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A boat on its carburettor entry, with values the tests look for.
    QString BoatFile() {
        TEditorModel m(kBoat, 0, ProtocolIndexOfCode(kBoat, 0, 254));
        // fields reads these bytes back: 1.05 at offset 36 is the seVelocityCorr factor shown as
        // 5.0, the NaN at 32 shows seExpenseCorr as null, and 3 at 21 is not in the tachometer
        // table, so rgForsCoef shows its fallback index 2.
        m.SetF32(5, 36, 1.05f);
        m.SetF32(5, 32, std::nanf(""));
        m.SetU8(5, 23, 5);
        m.SetU8(5, 21, 3);
        m.SetU8(5, 59, 10);
        m.SetU8(5, 62, 20);
        m.SetU8(5, 17, 1);
        m.SetU8(10, 8, 0);
        for (int source : {14, 18, 19}) // no injector source: polarity and tachometer hidden
            m.SetU8(5, source, 0);
        // Each call writes the same path again, so later tests get a fresh boat file.
        const QString file = path("boat.ordvp");
        WriteSettingsFile(file, kBoat, m.model.Image);
        return file;
    }
    QString CarFile() {
        TEditorModel m(kCar, 0, ProtocolIndexOfCode(kCar, 0, 11));
        // As on the boat, tachometer byte 3 lies outside the table; editWithoutSetsNormalises
        // relies on OK turning it into 4.
        m.SetU8(5, 21, 3);
        m.SetU8(5, 19, 0);
        m.SetU8(5, 18, 0);
        m.SetU8(5, 14, 0);
        // The 32-bit word at offset 0 of block 10 starts cleared, so the bit 8 seen in
        // editCommitsThenOk can only come from the edit.
        m.SetU32(10, 0, 0);
        const QString file = path("car.ordvp");
        WriteSettingsFile(file, kCar, m.model.Image);
        return file;
    }

    void ExpectRefused(const QString& file, const QStringList& sets, const QString& inMessage) {
        const QString out = path("refused.ordvp");
        // The old output is removed first, so the final existence check is about this run only.
        QFile::remove(out);
        QStringList args{"edit", file};
        for (const QString& s : sets)
            args << "--set" << s;
        args << "-o" << out;
        const TCliRun r = RunCli(args);
        // A refusal must end with status 1, not the usage status 2, and its error text must
        // contain the given words.
        QVERIFY2(r.exitCode == 1, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.errText())));
        QVERIFY2(r.errText().contains(inMessage), qPrintable(r.errText()));
        // A refused run must leave no output file, not even a partial one.
        QVERIFY(!QFile::exists(out));
    }

  private slots:
    // Every later test writes into m_dir, so an invalid temporary directory stops the run here.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fieldsPrintsPagesAndControls() {
        // --lang en selects English captions; without it, as in fieldsInRussianOnACar, captions
        // come out in Russian.
        const TCliRun r = RunCli({"fields", BoatFile(), "--lang", "en"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject o = Parse(r.out);
        // QJsonObject returns its keys sorted, so this checks which top-level keys exist, not
        // their printed order; the order is checked on the raw output below.
        QCOMPARE(o.keys(), QStringList({"controls", "display", "pages"}));
        const QJsonObject pages = o["pages"].toObject();
        QCOMPARE(pages.size(), 24);
        QCOMPARE(pages["tsParams7"].toObject()["caption"].toString(), QStringLiteral("Displays x 7"));
        QCOMPARE(pages["tsParams6"].toObject()["caption"].toString(), QStringLiteral("Displays x 6"));
        QCOMPARE(pages["tsParams1"].toObject()["visible"].toBool(), true);
        QCOMPARE(pages["tsPark"].toObject()["visible"].toBool(), false);
        QCOMPARE(pages["tsUniMeas"].toObject()["visible"].toBool(), true);
        // pcMain's pages first, tsDivers last; controls page by page.
        QVERIFY(r.out.indexOf("\"tsServiceInfo\"") < r.out.indexOf("\"tsColor\""));
        QVERIFY(r.out.indexOf("\"tsColor\"") < r.out.indexOf("\"tsDivers\""));
        QVERIFY(r.out.indexOf("\"seForsCoefCarb\"") < r.out.indexOf("\"cbProtocolSelectMeth\""));
        QVERIFY(r.out.indexOf("\"rgGasCalcExp\"") < r.out.indexOf("\"seLiqTemperLimit\""));

        // Exact lines check the printed format: a percent prints with one decimal, as 5.0, while a
        // NaN factor prints null.
        QCOMPARE(Line(r, "seVelocityCorr"),
                 QStringLiteral(R"("seVelocityCorr": {"visible": false, "enabled": true, )"
                                R"("caption": "Speeed, %", "value": 5.0},)"));
        QCOMPARE(Line(r, "seExpenseCorr"),
                 QStringLiteral(R"("seExpenseCorr": {"visible": true, "enabled": true, )"
                                R"("caption": "Petrol expense, %", "value": null},)"));
        QVERIFY(Line(r, "seAirTemperCorr").endsWith(QLatin1String("\"value\": 5},")));
        // The tachometer items print as the table entries in text, and value 2 is the fallback
        // index for the stored 3.
        QCOMPARE(
            Line(r, "rgForsCoef"),
            QStringLiteral(R"("rgForsCoef": {"visible": false, "enabled": true, "caption": "Tachometer", )"
                           R"("items": ["1", "2", "4"], "value": 2},)"));
        // disabledItems lists item positions that cannot be chosen; choosing item 0 is refused in
        // refusals.
        QCOMPARE(Line(r, "rgVelocityMeth"),
                 QStringLiteral(R"("rgVelocityMeth": {"visible": true, "enabled": true, "caption": "Speed", )"
                                R"("items": ["ECU", "GPS", "Sens."], "disabledItems": [0], "value": 1},)"));
        const QJsonObject controls = o["controls"].toObject();
        QCOMPARE(controls["cbUseTank2"].toObject()["value"].toBool(), false);
        QCOMPARE(controls["seTrimHighLimit"].toObject()["visible"].toBool(), true);
        QCOMPARE(controls["seVel100"].toObject()["caption"].toString(), QStringLiteral("Expense 100/h"));
        QCOMPARE(controls["cbProtocol"].toObject()["items"].toArray().size(), 13);
        QCOMPARE(controls["cbProtocol"].toObject()["value"].toInt(), 10);
        QCOMPARE(controls["cbProtocolSelectMeth"].toObject()["value"].toInt(), 0);
    }

    void fieldsInRussianOnACar() {
        const TCliRun r = RunCli({"fields", CarFile()});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject o = Parse(r.out);
        QCOMPARE(o["pages"].toObject()["tsCorr"].toObject()["caption"].toString(),
                 QStringLiteral("Поправки"));
        QCOMPARE(o["pages"].toObject()["tsParams6"].toObject()["caption"].toString(),
                 QStringLiteral("Дисплей х6"));
        const QJsonObject controls = o["controls"].toObject();
        // In its group box, hidden on a car whatever its own state.
        QCOMPARE(controls["seTrimLowLimit"].toObject()["visible"].toBool(), false);
        QCOMPARE(controls["rgGasMeth"].toObject()["enabled"].toBool(), false);
        QCOMPARE(controls["seLiqTemperLimit"].toObject()["caption"].toString(), QStringLiteral("ТОЖ, С"));
        QCOMPARE(controls["rgForsCoef"].toObject()["value"].toInt(), 2);
        // These keys are left out entirely rather than printed empty: no disabledItems for
        // rgVelocityMeth on a car, and no items for a spin control.
        QVERIFY(!controls["rgVelocityMeth"].toObject().contains("disabledItems"));
        QVERIFY(!controls["seAccCorr"].toObject().contains("items"));
    }

    void editCommitsThenOk() {
        const QString in = CarFile();
        const QString out = path("car-edited.ordvp");
        // The sets apply in order and each passes through the codec: -5.0 % stores the factor
        // 0.95, 200 at scale 0.5 stores 100, tachometer index 0 stores the first table entry 1,
        // -0.3 at scale 10 stores -3, and the check box sets bit 8 of block 10's first word.
        const TCliRun r = RunCli({"edit", in, "--set", "seVelocityCorr=-5.0", "--set", "seVelocityLimit=200",
                                  "--set", "rgRevolutionsMeth=1", "--set", "rgForsCoef=0", "--set",
                                  "cbGasOil=true", "--set", "seAccCorr=-0.3", "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        TEditorModel after(kCar, 0);
        after.model.Image = ReadSettingsFile(out).Image;
        const QByteArray b5 = after.ImageBlock(5);
        // QCOMPARE compares floats fuzzily, so the float nearest 0.95 passes.
        QCOMPARE(le::f32(b5, 36), 0.95f);
        QCOMPARE(int(b5[0]), 100);
        QCOMPARE(int(b5[19]), 1);
        QCOMPARE(int(b5[21]), 1);
        QCOMPARE(int(int8_t(b5[40])), -3);
        QVERIFY((le::u32(after.ImageBlock(10), 0) >> 8) & 1);
        // The rgForsCoef commit was possible only because the engine-speed source made it visible first.
        const TCliRun shown = RunCli({"fields", out});
        // The written file read back shows exactly -5.0, so the float factor survives display
        // rounding.
        QCOMPARE(Parse(shown.out)["controls"].toObject()["seVelocityCorr"].toObject()["value"].toDouble(),
                 -5.0);
    }

    // Grids: one tick per catalogue row, the selection as identifiers; rows chosen by identifier.
    void editSelectsSystemsByIdentifier() {
        constexpr uint16_t kTruck = 0x8002; // CAN with J1939 extended: row 93 offered, 25 not
        TEditorModel m(kTruck, 0, ProtocolIndexOfCode(kTruck, 0, 1));
        // The selection is 32 bytes, 256 bits, at offset 20 of block 4, one bit per identifier;
        // clearing it first makes the expected bytes below exact.
        m.Set(4, 20, QByteArray(32, '\0'));
        const QString in = path("truck.ordvp");
        WriteSettingsFile(in, kTruck, m.model.Image);
        const QString out = path("truck-systems.ordvp");
        // Row 8 is ticked in the full grid and then unticked from the selected grid, so it ends
        // clear; 164 is only cleared.
        const TCliRun r =
            RunCli({"edit", in, "--set", "sgAllBlocks.93=true", "--set", "sgAllBlocks.8=true", "--set",
                    "sgUsedBlocks.8=false", "--set", "sgAllBlocks.164=false", "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        TEditorModel after(kTruck, 0);
        after.model.Image = ReadSettingsFile(out).Image;
        const QByteArray b4 = after.ImageBlock(4);
        // Only identifier 93 remains: 93 = 11 × 8 + 5, so byte 11 holds 1 << 5 = 0x20.
        QCOMPARE(b4.mid(20, 32), QByteArray(11, '\0') + QByteArray(1, '\x20') + QByteArray(20, '\0'));

        const TCliRun shown = RunCli({"fields", out, "--lang", "en"});
        const QJsonObject controls = Parse(shown.out)["controls"].toObject();
        const QJsonObject all = controls["sgAllBlocks"].toObject();
        QCOMPARE(all["caption"].toString(), QStringLiteral("All available"));
        const QJsonArray names = all["items"].toArray();
        const QJsonArray ticks = all["value"].toArray();
        // The full grid has one tick per catalogue row, 128 here, and identifier 93 sits at
        // position 29, so positions and identifiers differ.
        QCOMPARE(names.size(), 128);
        QCOMPARE(ticks.size(), names.size());
        const int row93 = int(names.toVariantList().indexOf(QStringLiteral("Доп.устройства")));
        QCOMPARE(row93, 29);
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(ticks[i].toBool(), i == row93);
        // The selected grid lists only the chosen rows, and its value holds identifiers rather
        // than ticks.
        QCOMPARE(
            Line(shown, "sgUsedBlocks"),
            QStringLiteral(R"("sgUsedBlocks": {"visible": true, "enabled": true, "caption": "Selected", )"
                           R"("items": ["Доп.устройства"], "value": [93]},)"));

        // Row 25 is not offered on this device, "yes" is not a tick value, a grid needs a row
        // suffix, and the selected grid of the input file has no rows to address.
        ExpectRefused(in, {"sgAllBlocks.25=true"}, "sgAllBlocks has no row 25");
        ExpectRefused(in, {"sgAllBlocks.93=yes"}, "sgAllBlocks");
        ExpectRefused(in, {"sgAllBlocks=true"}, "sgAllBlocks");
        ExpectRefused(in, {"sgUsedBlocks.93=true"}, "sgUsedBlocks has no row 93");
    }

    void editWithoutSetsNormalises() {
        const QString in = CarFile();
        const QString out = path("car-ok.ordvp");
        // An edit with no --set still runs OK and writes its result.
        const TCliRun r = RunCli({"edit", in, "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        TEditorModel before(kCar, 0);
        before.model.Image = ReadSettingsFile(in).Image;
        TEditorModel after(kCar, 0);
        after.model.Image = ReadSettingsFile(out).Image;
        QCOMPARE(int(after.ImageBlock(5)[21]), 4); // tachometer 3 is item "4"
        QCOMPARE(le::u16(after.ImageBlock(10), 6), le::u16(before.ImageBlock(10), 4));
        // Block 11 and everything outside the blocks stay as they were.
        QCOMPARE(after.ImageBlock(11), before.ImageBlock(11));
        // Bytes from offset 20000 on are compared directly between the two images.
        QCOMPARE(after.model.Image.mid(20000), before.model.Image.mid(20000));
    }

    void editCancelKeepsTheImage() {
        const QString in = BoatFile();
        const QString out = path("boat-cancel.ordvp");
        // The sets include a protocol change, yet with --cancel the output must equal the input
        // byte for byte; the run still ends with status 0 and writes the file.
        const TCliRun r =
            RunCli({"edit", in, "--set", "seTrimHighLimit=60", "--set", "seTrimLowLimit=50", "--set",
                    "cbProtocolSelectMeth=1", "--set", "cbProtocol=3", "--cancel", "-o", out});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // FirstDifference returns an empty string when the images match.
        QCOMPARE(FirstDifference(ReadSettingsFile(out).Image, ReadSettingsFile(in).Image), QString());
    }

    void refusals() {
        const QString boat = BoatFile();
        // Each refusal names its control: an unknown name, a value above the range, text that is
        // not a number, a comma as decimal point, hidden controls, disabled or missing items, and
        // "yes" for a check box.
        ExpectRefused(boat, {"seNoSuch=1"}, "seNoSuch");
        ExpectRefused(boat, {"seExpenseCorr=1000.0"}, "seExpenseCorr");
        ExpectRefused(boat, {"seExpenseCorr=abc"}, "seExpenseCorr");
        ExpectRefused(boat, {"seExpenseCorr=5,5"}, "seExpenseCorr");
        ExpectRefused(boat, {"seVelocityCorr=5.0"}, "seVelocityCorr is hidden");
        ExpectRefused(boat, {"rgVelocityMeth=0"}, "rgVelocityMeth: item 0 is disabled");
        ExpectRefused(boat, {"rgVelocityMeth=3"}, "rgVelocityMeth");
        ExpectRefused(boat, {"cbCorrTankByAcc=yes"}, "cbCorrTankByAcc");
        // The first value is good; the second stops the run and nothing is written.
        ExpectRefused(boat, {"seExpenseCorr=5.0", "cbProtocol=1"}, "cbProtocol is hidden");
        // On a car rgGasMeth is shown disabled, as fieldsInRussianOnACar checks, so setting it is
        // refused.
        ExpectRefused(CarFile(), {"rgGasMeth=1"}, "rgGasMeth is disabled");
        // A --set without "=" is a usage error, reported with status 2 rather than 1.
        const TCliRun usage = RunCli({"edit", boat, "--set", "seExpenseCorr", "-o", path("x.ordvp")});
        QCOMPARE(usage.exitCode, 2);
    }
};

// The slots run without a GUI application; the moc include supplies the Q_OBJECT code for a class
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestFormCli)
#include "test_form_cli.moc"
