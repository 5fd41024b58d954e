// The display pages inside the editor window: a preview's popup picks through the form and redraws only what
// is shown, the colour page's edits repaint previews and grids at once, "Initialize all" asks first, the
// hot-menu grids edit through the window, and the tank and maintenance files go through their buttons.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/bytes.h"
#include "common/language.h"
#include "form/colour_page.h"
#include "form/display_layouts.h"
#include "form/hot_menus.h"
#include "form/setting_files.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "preview/colours.h"
#include "support/bytes_compare.h"
#include "support/editor_dialog_ui.h"
#include "support/editor_model.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/bound_widget.h"
#include "ui/editor/colour_grid_ui.h"
#include "ui/editor/display_preview_ui.h"
#include "ui/editor/hot_menu_grid_ui.h"
#include "ui/editor/set_params_dlg.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

constexpr uint16_t kPanelHybrid = 0x8003; // a hybrid with the info panel

// Right-clicks the preview at `at` and picks the first entry whose code differs from the ticked one;
// returns that code (-1 when the popup had none) and the ticked code.
std::pair<int, int> PickOther(TDisplayPreview* preview, const QPoint& at) {
    int picked = -1, ticked = -1, tickedCount = 0;
    WhenShown([] { return QApplication::activePopupWidget(); },
              [&](QWidget* w) {
                  auto* menu = qobject_cast<QMenu*>(w);
                  QAction* other = nullptr;
                  for (QAction* a : menu->actions()) {
                      if (a->isChecked()) {
                          ticked = a->data().toInt();
                          ++tickedCount;
                      } else if (!other) {
                          other = a;
                      }
                  }
                  if (!other) {
                      menu->close();
                      return;
                  }
                  picked = other->data().toInt();
                  menu->setActiveAction(other);
                  QTest::keyClick(menu, Qt::Key_Return);
              });
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, preview->mapToGlobal(at));
    QApplication::sendEvent(preview, &e);
    if (tickedCount > 1) return {-1, -1};
    return {picked, ticked};
}

// Every byte of every block as it was but the one named.
QString OnlyByteChanged(const TBlocks& before, const TBlocks& after, int block, int byte) {
    for (int k = 0; k < int(before.size()); ++k) {
        QByteArray want = before[size_t(k)];
        if (k == block) want[byte] = after[size_t(k)][byte];
        if (const QString d = FirstDifference(after[size_t(k)], want); !d.isEmpty())
            return QStringLiteral("block %1: %2").arg(k).arg(d);
    }
    return {};
}

} // namespace

class TestDisplayPagesUi : public QObject {
    Q_OBJECT
    QStringList m_errors;
    QStringList m_questions;
    bool m_answer = true;
    QTemporaryDir m_dir;

  private slots:
    void init() {
        SetEnglish(false);
        m_errors.clear();
        m_questions.clear();
        SetMessageHook([this](MessageKind kind, const QString& text) {
            if (kind == MessageKind::Error) m_errors << text;
            if (kind == MessageKind::Confirm) m_questions << text;
            return m_answer;
        });
    }
    void cleanup() { SetMessageHook({}); }

    // A right-click on a shown preview opens the field's popup with the stored code ticked; picking another
    // entry stores exactly that byte and redraws the shown previews of the page, while a preview on another
    // sub-page only waits to be drawn when it is next shown.
    void popupPickStoresOneByteAndRedraws_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("elsewhere"); // a preview of the page on another sub-page
        QTest::newRow("x4 screen 2, field 3")
            << int(kCar) << 0 << "x4" << 1 << QPoint(200, 130) << 9 << 19 << "x4Preview4";
        QTest::newRow("graph screen 7, field 1")
            << int(kCar) << 0 << "graph" << 6 << QPoint(10, 120) << 9 << 77 << "graphPreview0";
        QTest::newRow("x6 screen 2, cell 6")
            << int(kCar) << 0 << "x6" << 1 << QPoint(10, 200) << 9 << 409 << "";
        QTest::newRow("info panel field 2")
            << int(kPanelHybrid) << 0 << "infoPanel" << 0 << QPoint(40, 130) << 13 << 6 << "";
    }
    void popupPickStoresOneByteAndRedraws() {
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(QString, layout);
        QFETCH(int, screen);
        QFETCH(QPoint, at);
        QFETCH(int, block);
        QFETCH(int, byte);
        QFETCH(QString, elsewhere);
        TEditorModel m(uint16_t(model), uint8_t(variant), 0, 5);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        const TLayout kind = FindLayout(layout)->layout;
        auto* preview = Child<TDisplayPreview>(o.dlg, QStringLiteral("%1Preview%2").arg(layout).arg(screen));
        TDisplayPreview* other = elsewhere.isEmpty() ? nullptr : Child<TDisplayPreview>(o.dlg, elsewhere);
        if (other) {
            Reveal(other);
            QVERIFY(!other->Stale());
        }
        Reveal(preview);
        QVERIFY(preview->isVisible());
        QVERIFY(!preview->Stale());
        QCOMPARE(preview->Image(), LayoutPreview(o.form, kind, screen));
        const QImage otherBefore = other ? other->Image() : QImage();

        // The pattern image's byte may be no entry of the popup; a first pick makes it one.
        const int first = PickOther(preview, at).first;
        QVERIFY(first >= 0);
        const TBlocks before = m.model.Blocks;
        const int field = FieldAt(kind, at.x(), at.y());
        const auto [picked, ticked] = PickOther(preview, at);
        QVERIFY(picked >= 0);
        QCOMPARE(ticked, first);
        QCOMPARE(FieldCode(m.model.Blocks, kind, screen, field), picked);
        QCOMPARE(OnlyByteChanged(before, m.model.Blocks, block, byte), QString());
        QVERIFY(m_errors.isEmpty());

        QVERIFY(!preview->Stale());
        QCOMPARE(preview->Image(), LayoutPreview(o.form, kind, screen));
        if (other) {
            QVERIFY(other->Stale());
            QCOMPARE(other->Image(), otherBefore);
            Reveal(other);
            QVERIFY(!other->Stale());
        }
    }

    // The palette row chosen in its grid takes the component spins; a changed component is stored in the
    // edited scheme and the shown previews and the grids' cells follow at once. The night scheme is edited
    // apart from the day one.
    void colourEditsRepaintAtOnce() {
        TEditorModel m(kCar, 0, 0, 3);
        const int role = colour_role::Background1; // the colour the digital screens fill with
        m.SetU8(9, RoleOffset(0, role), 9);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        auto* palette = Child<TColourGrid>(o.dlg, QStringLiteral("sgPalette"));
        auto* digit = Child<TColourGrid>(o.dlg, QStringLiteral("sgDigit"));
        auto* x1 = Child<TDisplayPreview>(o.dlg, QStringLiteral("colourPreview0"));
        auto* menu = Child<TDisplayPreview>(o.dlg, QStringLiteral("colourPreview6"));
        Reveal(menu);
        Reveal(x1);
        QVERIFY(!menu->isVisible());

        QTest::mouseClick(digit->viewport(), Qt::LeftButton, {},
                          digit->visualRect(digit->model()->index(1, 0)).center());
        QCOMPARE(digit->currentRow(), 1);
        const int index = 9;
        QCOMPARE(Child<QSpinBox>(o.dlg, QStringLiteral("seDigit"))->value(), index);
        QTest::mouseClick(palette->viewport(), Qt::LeftButton, {},
                          palette->visualRect(palette->model()->index(index, 0)).center());
        QCOMPARE(palette->currentRow(), index);
        auto* red = Child<QSpinBox>(o.dlg, QStringLiteral("seR"));
        QCOMPARE(red->value(), PaletteColour(m.model.Blocks, 0, index).Red);

        const TBlocks before = m.model.Blocks;
        const QImage menuBefore = menu->Image();
        const int newRed = PaletteColour(before, 0, index).Red == 31 ? 0 : 31;
        red->setValue(newRed); // commits on each change
        QCOMPARE(PaletteColour(m.model.Blocks, 0, index).Red, newRed);
        QCOMPARE(OnlyByteChanged(before, m.model.Blocks, 9, PaletteOffset(0, index) + 1), QString());
        QCOMPARE(x1->Image(), ColourPreview(o.form, 0));
        QCOMPARE(palette->item(index, 0)->background().color(), palette->RowColour(index));
        QCOMPARE(palette->RowColour(index).red(), newRed == 31 ? 255 : 0);
        QCOMPARE(digit->item(1, 0)->background().color(), palette->RowColour(index));
        QVERIFY(menu->Stale());
        QCOMPARE(menu->Image(), menuBefore);

        // The night scheme: the grids show its colours, an edit lands in its bytes.
        auto* scheme = Child(o.dlg, QStringLiteral("rgCurrColorSchemeNum"));
        QTest::mouseClick(scheme->findChildren<QAbstractButton*>().value(1), Qt::LeftButton, {},
                          QPoint(6, 6));
        QCOMPARE(EditedScheme(o.form), 1);
        const int nightIndex = palette->currentRow();
        QCOMPARE(red->value(), PaletteColour(m.model.Blocks, 1, nightIndex).Red);
        QCOMPARE(palette->item(nightIndex, 0)->background().color(),
                 QColor(ColourToScreen(PackColour(PaletteColour(m.model.Blocks, 1, nightIndex)))));
        QCOMPARE(x1->Image(), ColourPreview(o.form, 0));
        const TBlocks day = m.model.Blocks;
        red->setValue(red->value() == 5 ? 6 : 5);
        QCOMPARE(OnlyByteChanged(day, m.model.Blocks, 9, PaletteOffset(1, nightIndex) + 1), QString());
        QVERIFY(m_errors.isEmpty());
    }

    // "Initialize all" asks first: No leaves everything, Yes puts the model's default schemes in both and
    // edits the day one, and the previews show them.
    void initializeAllAsksFirst() {
        TEditorModel m(kCar, 0, 0, 3);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        auto* init = Child<QPushButton>(o.dlg, QStringLiteral("bPaletteInit"));
        auto* x1 = Child<TDisplayPreview>(o.dlg, QStringLiteral("colourPreview0"));
        Reveal(init);
        o.form.Commit(u"rgCurrColorSchemeNum", TValue::Index(1));
        const QByteArray night(m.model.DefaultSchemes[1]);
        QVERIFY(m.model.Blocks[9].mid(ColourSchemeOffset(1), ColourSchemeSize) != night);
        const TBlocks before = m.model.Blocks;

        m_answer = false;
        QTest::mouseClick(init, Qt::LeftButton);
        QCOMPARE(m_questions, QStringList{"Привести все настройки цветовых схем в исходное состояние?"});
        QCOMPARE(m.model.Blocks, before);

        m_answer = true;
        QTest::mouseClick(init, Qt::LeftButton);
        QCOMPARE(m_questions.size(), 2);
        QCOMPARE(m.model.Blocks[9].mid(ColourSchemeOffset(0), ColourSchemeSize),
                 QByteArray(m.model.DefaultSchemes[0]));
        QCOMPARE(m.model.Blocks[9].mid(ColourSchemeOffset(1), ColourSchemeSize), night);
        QCOMPARE(EditedScheme(o.form), 0);
        QVERIFY(Child<QGroupBox>(o.dlg, QStringLiteral("rgCurrColorSchemeNum"))
                    ->findChildren<QAbstractButton*>()
                    .value(0)
                    ->isChecked());
        QCOMPARE(x1->Image(), ColourPreview(o.form, 0));
        QVERIFY(m_errors.isEmpty());
    }

    // The hot-menu page shows the four grids of the form; the grid's menu inserts through the window and
    // the grid shows the list as stored.
    void hotMenuGridEditsThroughTheWindow() {
        TEditorModel m(kCar, 0, 0, 3);
        for (int l = 0; l < HotMenuLists; ++l)
            for (int r = 0; r < HotMenuRows; ++r)
                m.SetU16(9, 124 + 20 * l + 2 * r, 0);
        m.SetU16(9, 124, 1);
        m.SetU16(9, 128, 2); // compacted on load: 1, 2
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        auto* grid = Child<THotMenuGrid>(o.dlg, QStringLiteral("sghmParams"));
        Reveal(grid);
        QCOMPARE(o.dlg.Bound(u"sghmParams")->Widget(), grid);
        const TFormContext& c = o.form.Context();
        QCOMPARE(grid->item(1, 1)->text(), c.catalogue->FindMenuItemByCode(2)->Caption);
        QCOMPARE(StoredHotMenu(m.model.Blocks, 0).mid(0, 3), QList<int>({1, 2, 0}));

        std::unique_ptr<QMenu> menu = grid->MenuFor(0);
        QAction* item = menu->actions().first()->menu()->actions().first()->menu()->actions().first();
        item->trigger();
        QCOMPARE(StoredHotMenu(m.model.Blocks, 0).mid(0, 4), QList<int>({item->data().toInt(), 1, 2, 0}));
        QCOMPARE(grid->item(0, 1)->text(),
                 c.catalogue->FindMenuItemByCode(uint16_t(item->data().toInt()))->Caption);
        QCOMPARE(o.form.Find(u"sghmParams")->state.value.ToCodes().mid(0, 3),
                 QList<int>({item->data().toInt(), 1, 2}));
        QVERIFY(m_errors.isEmpty());
    }

    // The tank and maintenance files through their buttons and the file dialog: saved from one settings
    // image, loaded into another, the file's bytes arrive and the page shows them; a file of the wrong kind
    // is refused with its message and changes nothing.
    void settingFilesRoundTrip_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("shown"); // a spin edit showing one of the file's bytes
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("english");
        QTest::newRow("tank ru") << "bOilSave"
                                 << "bOilLoad"
                                 << "ordvo"
                                 << "seTarirLeng" << 3 << 2 << false;
        QTest::newRow("maintenance en") << "bTOSave"
                                        << "bTOLoad"
                                        << "ordvt"
                                        << "seEngOilCntK" << 4 << 5 << true;
    }
    void settingFilesRoundTrip() {
        QFETCH(QString, save);
        QFETCH(QString, load);
        QFETCH(QString, extension);
        QFETCH(QString, shown);
        QFETCH(int, block);
        QFETCH(int, byte);
        QFETCH(bool, english);
        SetEnglish(english);
        const TSettingFile& file = extension == QLatin1String("ordvo") ? TankFile() : MaintenanceFile();
        const QString path = m_dir.filePath(QStringLiteral("round.") + extension);
        QFile::remove(path);

        // Saved from one image.
        TEditorModel from(kCar, 0, 0, 3);
        from.SetU8(block, byte, 7);
        QByteArray fromBytes;
        {
            TOpen o(from.model);
            QVERIFY(Shown(o.dlg));
            fromBytes = SettingFileBytes(file, from.model.Blocks);
            auto* button = Child<QPushButton>(o.dlg, save);
            Reveal(button);
            QString filter;
            WhenShown([] { return QApplication::activeModalWidget(); },
                      [&](QWidget* w) {
                          if (auto* fd = qobject_cast<QFileDialog*>(w)) filter = fd->selectedNameFilter();
                          ChooseInFileDialog(w, m_dir.filePath(QStringLiteral("round"))); // suffix by itself
                      });
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(filter, file.filter.text(english));
        }
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().toHex(), fromBytes.toHex());
        written.close();

        // Loaded into another: exactly the file's bytes change, the page shows them.
        TEditorModel into(kCar, 0, 0, 9);
        into.SetU8(block, byte, 2);
        TOpen o(into.model);
        QVERIFY(Shown(o.dlg));
        auto* button = Child<QPushButton>(o.dlg, load);
        Reveal(button);
        auto loadFile = [&](const QString& name) {
            WhenShown([] { return QApplication::activeModalWidget(); },
                      [name](QWidget* w) { ChooseInFileDialog(w, name); });
            QTest::mouseClick(button, Qt::LeftButton);
        };
        const TBlocks before = into.model.Blocks;
        loadFile(path);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(SettingFileBytes(file, into.model.Blocks).toHex(), fromBytes.toHex());
        TBlocks expected = before;
        ApplySettingFile(file, expected, fromBytes);
        for (int k = 0; k < int(expected.size()); ++k)
            if (k != 3 || block != 3) // the tank page may settle its own bytes after a load (count, flag)
                QCOMPARE(FirstDifference(into.model.Blocks[size_t(k)], expected[size_t(k)]), QString());
        QCOMPARE(Child<QSpinBox>(o.dlg, shown)->value(), 7);

        // Too long for its kind: refused, nothing changed.
        const QString wrong = m_dir.filePath(QStringLiteral("wrong.") + extension);
        QFile f(wrong);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(int(file.Size()) + 1, '\x01'));
        f.close();
        const TBlocks loaded = into.model.Blocks;
        loadFile(wrong);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors.first().contains(wrong));
        QCOMPARE(into.model.Blocks, loaded);
        QCOMPARE(Child<QSpinBox>(o.dlg, shown)->value(), 7);
    }
};

QTEST_MAIN(TestDisplayPagesUi)
#include "test_display_pages_ui.moc"
