/*
 * Runs the command-line render command and checks its exit status and output image. Where the
 * output should match, the test draws the same screen in process through ModelScreenPreview and
 * compares the pixels. Device files are built in a temporary directory from a standard settings
 * image with one device's colour schemes and an info-panel choice. Language is process-wide, so
 * each test's cleanup puts it back to Russian. Refusal cases check the exit code, a message on
 * stderr and that no output file appears.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "catalogues/device_caps.h"
#include "catalogues/prot_catalogue.h"
#include "common/language.h"
#include "model/preview_model.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "preview/colours.h"
#include "preview/preview_info_panel.h"
#include "preview/preview_layouts.h"
#include "support/cli_run.h"
#include "support/env.h"
#include "support/settings_image.h"

using namespace tc;

namespace {

// A settings file of a device with the given model code: the new model's block 9 with that device's
// default colours, x4 checkerboard on, and an info-panel choice in block 13.
void WriteDeviceFile(const QString& path, uint16_t modelCode) {
    const test::TLayout layout = test::StandardLayout();
    // 8128 bytes in the standard layout; blocks go at their address less 32.
    QByteArray image = test::MakeImage(8128, layout);
    TMK fresh;
    const bool hybrid = DeviceCapsFor(modelCode, 0).IsHybridModel;
    QByteArray block9 = fresh.Blocks[9];
    // Each scheme's 56 bytes (16 colour words and 24 role bytes) are replaced with the device's
    // defaults for day (0) and night (1).
    block9.replace(248, 56, DefaultColourScheme(0, hybrid));
    block9.replace(304, 56, DefaultColourScheme(1, hybrid));
    block9[9] = 1;
    image.replace(layout[9].Address - 32, block9.size(), block9);
    // Four info-panel codes written at offset 4 of block 13.
    const QByteArray panel("\x02\x0C\x0D\x09", 4);
    image.replace(layout[13].Address - 32 + 4, 4, panel);
    WriteSettingsFile(path, modelCode, image);
}

// The model as the render command sees it.
void Prepare(TMK& model, const QString& path, int scheme) {
    // An empty path keeps the fresh model, as the --new option does.
    if (!path.isEmpty()) {
        // Block 13 is loaded explicitly after the file because the info-panel tests read its
        // codes.
        LoadModelFromFile(model, path);
        model.LoadBlock(13);
    }
    model.RebuildProtCatalogue();
    model.BuildMeasuredParameters();
    model.PreviewScheme = scheme;
}

QRgb Rgb(uint16_t word) {
    // Alpha is masked so the value compares with pixels read back from a PNG.
    return ColourToScreen(word) & 0xFFFFFF;
}

} // namespace

class TestRenderCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private slots:
    // SetEnglish is global state, so each test's language is reset to keep it from leaking into
    // the next.
    void cleanup() { SetEnglish(false); }

    void newModelMatchesTheLibrary_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("english");
        QTest::newRow("menu ru") << "menu"
                                 << "day" << false;
        QTest::newRow("menu en night") << "menu"
                                       << "night" << true;
        QTest::newRow("x4 #2 night") << "x4:2"
                                     << "night" << false;
        QTest::newRow("param 13") << "param:13"
                                  << "day" << true;
    }
    void newModelMatchesTheLibrary() {
        QFETCH(QString, screen);
        QFETCH(QString, scheme);
        QFETCH(bool, english);
        const QString out = path("new.png");
        const tc::test::TCliRun r = tc::test::RunCli({"render", "--new", "--screen", screen, "--scheme",
                                                      scheme, "--lang", english ? "en" : "ru", "-o", out});
        // stderr is passed as the failure message so a failed run shows why.
        QVERIFY2(r.exitCode == 0, r.err.constData());

        SetEnglish(english);
        TMK model;
        // The comparison uses the same language and scheme the CLI was given.
        Prepare(model, QString(), scheme == "night");
        TScreenPreview preview = ModelScreenPreview(model);
        if (screen == "menu")
            preview.ShowMenuScreen();
        else if (screen == "param:13")
            preview.ShowParameterScreen(13);
        else {
            // Command-line screen numbers start at 1 and StoredLayoutIds counts from 0, so x4:2 is
            // index 1.
            const QList<uint8_t> ids = StoredLayoutIds(model.Blocks[9], *FindStoredLayout("x4"), 1);
            preview.ShowFourValueScreen({ids[0], ids[1], ids[2], ids[3]});
        }
        // Converted to RGB888 to match the canvas's format, so QImage equality compares pixels.
        QCOMPARE(QImage(out).convertToFormat(QImage::Format_RGB888), model.Canvas().Image);
    }

    void hybridFileUsesItsColoursAndPanel() {
        const QString file = path("hybrid.ordvp");
        WriteDeviceFile(file, 0x8003);
        QCOMPARE(tc::test::RunCli({"render", file, "--screen", "x4:1", "-o", path("x4.png")}).exitCode, 0);
        const QImage x4(path("x4.png"));
        // The hybrid day frame is colour 14 (cyan), an ordinary device's colour 15.
        QCOMPARE(x4.pixel(159, 10) & 0xFFFFFF, Rgb(PackColour(0, 31, 31)));

        QCOMPARE(
            tc::test::RunCli({"render", file, "--screen", "info-panel", "-o", path("panel.png")}).exitCode,
            0);
        const QImage panel = QImage(path("panel.png")).convertToFormat(QImage::Format_RGB888);
        // The info-panel render writes only the panel's 80 by 240 strip.
        QCOMPARE(panel.size(), QSize(80, 240));
        TMK model;
        Prepare(model, file, 0);
        ModelScreenPreview(model).ShowInfoPanel(
            InfoPanelCodes(model.Blocks[13]),
            InfoPanelItems(model.Catalogues().Caps(),
                           model.Catalogues().CurrentProt() && model.Catalogues().CurrentProt()->IsHybrid));
        QCOMPARE(panel, model.Canvas().Image.copy(0, 0, 80, 240));
    }

    void boatFileShowsItsOneValueScreen() {
        const QString file = path("boat.ordvp");
        WriteDeviceFile(file, 0x8005);
        QCOMPARE(tc::test::RunCli({"render", file, "--screen", "x1", "-o", path("x1.png")}).exitCode, 0);
        // The panel's top line of a one-value display; a car shows the single-value screen there.
        const QImage boat(path("x1.png"));
        QCOMPARE(tc::test::RunCli({"render", "--new", "--screen", "x1", "-o", path("car.png")}).exitCode, 0);
        const QImage car(path("car.png"));
        TMK model;
        Prepare(model, file, 0);
        const QRgb frame = Rgb(ModelScreenPreview(model).Colour(4));
        // Row 137 at x 5 is taken from the boat's one-value screen frame, role 4 of the file's
        // scheme.
        QCOMPARE(boat.pixel(5, 137) & 0xFFFFFF, frame);
        QVERIFY(car.pixel(5, 137) != boat.pixel(5, 137));
        // Only the exit code is checked: a two-dial screen renders for this device.
        QCOMPARE(tc::test::RunCli({"render", file, "--screen", "arrows2:1", "-o", path("dial.png")}).exitCode,
                 0);
    }

    void refusesWhatItCannotDraw_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // Exit code 2 marks a malformed command line; 1 marks a request that parses but cannot be
        // met for the model or file.
        QTest::newRow("no file and no --new") << QStringList{"--screen", "menu"} << 2;
        QTest::newRow("file and --new") << QStringList{"x.ordvp", "--new", "--screen", "menu"} << 2;
        QTest::newRow("unknown screen") << QStringList{"--new", "--screen", "x5:1"} << 2;
        QTest::newRow("screen 0") << QStringList{"--new", "--screen", "x4:0"} << 2;
        QTest::newRow("screen past the last") << QStringList{"--new", "--screen", "x9:4"} << 2;
        QTest::newRow("no screen number") << QStringList{"--new", "--screen", "graph"} << 2;
        QTest::newRow("number for a screen without one") << QStringList{"--new", "--screen", "menu:5"} << 2;
        QTest::newRow("x1 number on a device without x1 screens")
            << QStringList{"--new", "--screen", "x1:3"} << 1;
        QTest::newRow("bad scheme") << QStringList{"--new", "--screen", "menu", "--scheme", "dusk"} << 2;
        QTest::newRow("bad language") << QStringList{"--new", "--screen", "menu", "--lang", "de"} << 2;
        QTest::newRow("no such parameter") << QStringList{"--new", "--screen", "param:77"} << 1;
        QTest::newRow("missing file") << QStringList{"missing.ordvp", "--screen", "menu"} << 1;
    }
    void refusesWhatItCannotDraw() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const QString out = path("refused.png");
        // Removed first so a file left by an earlier row cannot hide a refusal that still wrote
        // output.
        QFile::remove(out);
        const tc::test::TCliRun r = tc::test::RunCli(QStringList{"render"} + args + QStringList{"-o", out});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(!QFile::exists(out));
    }
};

QTEST_MAIN(TestRenderCli)
#include "test_render_cli.moc"
