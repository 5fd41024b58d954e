// Undo and redo in the settings editor: each kind of step comes back byte for byte and is made again, a
// protocol change is undone with everything it rebuilt, and Cancel, OK and closing the window keep what the
// undo list shows.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>
#include <functional>

#include "common/bytes.h"
#include "common/language.h"
#include "form/colour_page.h"
#include "form/hot_menus.h"
#include "form/setting_files.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "support/bytes_compare.h"
#include "support/editor_dialog_ui.h"
#include "support/editor_model.h"
#include "support/shots.h"
#include "ui/app/model_dialogs_ui.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/bound_widget.h"
#include "ui/editor/close_question_ui.h"
#include "ui/editor/display_preview_ui.h"
#include "ui/editor/edit_history_ui.h"
#include "ui/editor/hot_menu_grid_ui.h"
#include "ui/editor/set_params_dlg.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// A car with blocks 5 and 10 cleared (the first protocol, chosen automatically), a 60-litre tank with
// three tare points and a hot menu of two items.
struct TFixture : TEditorModel {
    TFixture() : TEditorModel(kCar, 0, 0, 3) {
        Fill(5, 0);
        Fill(10, 0);
        SetF32(5, 32, 1.0f);
        SetF32(5, 36, 1.0f);
        SetF32(5, 48, 1.0f);
        SetU8(5, 21, 1);
        SetU8(5, 0, 60); // 120 km/h
        SetU16(2, 44, 60);
        SetU8(3, 2, 3);
        SetU8(3, 6, 0);
        Set(3, 8, QByteArray::fromHex("0a141e"));
        Set(3, 144, QByteArray::fromHex("c800f4012c01"));
        for (int l = 0; l < HotMenuLists; ++l)
            for (int r = 0; r < HotMenuRows; ++r)
                SetU16(9, 124 + 20 * l + 2 * r, 0);
        SetU16(9, 124, 1);
        SetU16(9, 126, 2);
    }
};

void Click(QAbstractButton* b) {
    Reveal(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

QRadioButton* RadioItem(QWidget& dlg, const char* group, int item) {
    return Child<QGroupBox>(dlg, QLatin1String(group))->findChildren<QRadioButton*>().value(item);
}

void ChooseWithKeys(QComboBox* list, int index) {
    Reveal(list);
    list->setFocus(Qt::OtherFocusReason);
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

// The next entry of a list, from the keyboard: one commit.
void NextEntry(QComboBox* list) {
    ChooseWithKeys(list, list->currentIndex() + 1);
}

void TypeInto(QAbstractSpinBox* spin, const QString& text) {
    Reveal(spin);
    spin->setFocus(Qt::OtherFocusReason);
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

// Where the two states differ, empty when they do not.
QString StateDifference(const TSettingsForm& form, const TSettingsForm::TState& a,
                        const TSettingsForm::TState& b) {
    for (size_t k = 0; k < a.blocks.size(); ++k)
        if (const QString d = FirstDifference(a.blocks[k], b.blocks[k]); !d.isEmpty())
            return QStringLiteral("block %1: %2").arg(k).arg(d);
    if (a.prot != b.prot) return QStringLiteral("protocol %1 / %2").arg(a.prot).arg(b.prot);
    for (size_t i = 0; i < a.controls.size(); ++i)
        if (!(a.controls[i] == b.controls[i])) return QLatin1String(form.Controls()[i].Name());
    if (a.groups != b.groups) return QStringLiteral("group boxes");
    return {};
}

// The first control whose widget does not show what the form holds: visibility, enabled, value.
QString WidgetsOffForm(TMK_SetParamsDlg& dlg, const TSettingsForm& form) {
    for (const TControl& c : form.Controls()) {
        TBoundWidget* b = dlg.Bound(QLatin1String(c.Name()));
        QWidget* page = Child(dlg, QLatin1String(c.page->name));
        if (b->Widget()->isVisibleTo(page) != form.Visible(c) || b->Widget()->isEnabled() != c.state.enabled)
            return QLatin1String(c.Name());
        const TKind k = c.row->kind;
        const bool valued = k == TKind::Radio || k == TKind::List || k == TKind::Check ||
                            (k == TKind::Spin && !c.state.value.IsNone());
        if (valued && !(b->Value() == c.state.value)) return QLatin1String(c.Name());
        if (k == TKind::Table) {
            auto* table = qobject_cast<QTableWidget*>(b->Widget());
            for (int r = 0; r < c.state.rows.size(); ++r)
                for (int col = 0; col < c.state.rows[r].size(); ++col)
                    if (table->item(r, col)->text() != c.state.rows[r][col]) return QLatin1String(c.Name());
        }
    }
    return {};
}

// Triggers the first entry of the preview's popup at `at` that is not ticked.
void PickOther(TMK_SetParamsDlg& dlg, const char* preview, QPoint at) {
    auto* p = Child<TDisplayPreview>(dlg, QLatin1String(preview));
    Reveal(p);
    std::unique_ptr<QMenu> menu = p->PopupAt(at);
    QVERIFY(menu);
    for (QAction* a : menu->actions())
        if (!a->isChecked()) return a->trigger();
    QFAIL("no other entry");
}

// Entry `action` of the hot-menu grid's menu for `row`; `menu` keeps the menu.
QAction* HotMenuAction(TMK_SetParamsDlg& dlg, int row, int action, std::unique_ptr<QMenu>& menu) {
    auto* grid = Child<THotMenuGrid>(dlg, QStringLiteral("sghmParams"));
    Reveal(grid);
    menu = grid->MenuFor(row);
    return menu->actions().value(action);
}

void LoadThroughButton(TMK_SetParamsDlg& dlg, const char* button, const QString& path) {
    WhenShown([] { return QApplication::activeModalWidget(); },
              [path](QWidget* w) { ChooseInFileDialog(w, path); });
    auto* b = Child<QPushButton>(dlg, QLatin1String(button));
    Reveal(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks the close question's button of `role` once it shows; records that it did.
void AnswerCloseQuestion(QMessageBox::ButtonRole role, int& asked) {
    WhenShown([] { return QApplication::activeModalWidget(); },
              [role, &asked](QWidget* w) {
                  auto* box = qobject_cast<QMessageBox*>(w);
                  QVERIFY(box);
                  QCOMPARE(box->objectName(), QStringLiteral("CloseQuestion"));
                  ++asked;
                  for (QAbstractButton* b : box->buttons())
                      if (box->buttonRole(b) == role) return b->click();
                  QFAIL("no such button");
              });
}

// The key as the user presses it in the editor; a file dialog that closed may have left another window
// active, as the user's click would not.
void KeyInDialog(TMK_SetParamsDlg& dlg, QKeyCombination key) {
    if (!dlg.isActiveWindow()) {
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
    }
    QWidget* target = dlg.focusWidget() ? dlg.focusWidget() : &dlg;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

QStringList VisibleControls(const TSettingsForm& form) {
    QStringList names;
    for (const TControl& c : form.Controls())
        if (form.Visible(c)) names << QLatin1String(c.Name());
    return names;
}
} // namespace

class TestEditHistoryUi : public QObject {
    Q_OBJECT
    QStringList m_errors;
    QStringList m_questions;
    QTemporaryDir m_dir;

  private slots:
    void init() {
        SetEnglish(false);
        m_errors.clear();
        m_questions.clear();
        SetMessageHook([this](MessageKind kind, const QString& text) {
            if (kind == MessageKind::Error) m_errors << text;
            if (kind == MessageKind::Confirm) m_questions << text;
            return true;
        });
    }
    void cleanup() { SetMessageHook({}); }

    // One step of each kind: the blocks change, the step is named after the control and its new value; Ctrl+Z
    // and the Undo button put back every byte and every control as it was, Ctrl+Y and Ctrl+Shift+Z make it
    // again exactly, and the title shows whether there is something to lose.
    void eachKindOfStepUndoesAndRedoes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("step"); // the undo list's name for it
        QTest::newRow("spin typed") << "spin" << false << "Скорость, км/час: 150";
        QTest::newRow("radio showing a group") << "radio" << false << "Замок зажигания: ";
        QTest::newRow("check box en") << "check" << true << "Compens. V batt.: off";
        QTest::newRow("list") << "list" << false << "Бак: ";
        QTest::newRow("popup pick") << "pick" << false << "Дисплеи х4, экран 2: ";
        QTest::newRow("colour") << "colour" << false << "Красный: ";
        QTest::newRow("initialize colours") << "initialize" << false << "Все в исх.состояние";
        QTest::newRow("hot-menu insert") << "insert" << false << "Параметры: Вставить пункт ";
        QTest::newRow("hot-menu delete en") << "delete" << true << "Parameters: Delete item ";
        QTest::newRow("hot-menu clear") << "clear" << false << "Параметры: Очистить список";
        QTest::newRow("hot-menu drag") << "drag" << false << "Параметры: Перенести пункт ";
        QTest::newRow("tare table") << "tare" << false << "Тарированный: 2: 25, 450";
        QTest::newRow("tank file") << "file" << false << "Считать настройки бака из файла: tank.ordvo";
    }
    void eachKindOfStepUndoesAndRedoes() {
        QFETCH(QString, kind);
        QFETCH(bool, english);
        QFETCH(QString, step);
        SetEnglish(english);
        const QString tankFile = m_dir.filePath(QStringLiteral("tank.ordvo"));
        if (kind == QLatin1String("file")) {
            TFixture other;
            other.SetU8(3, 2, 5);
            other.Set(3, 8, QByteArray::fromHex("0102030405"));
            SaveSettingFile(TankFile(), other.model.Blocks, tankFile);
        }
        TFixture m;
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        TMK_SetParamsDlg& dlg = o.dlg;
        QUndoStack* stack = dlg.History().Stack();
        const QString title = dlg.windowTitle();
        const TSettingsForm::TState before = o.form.State();
        std::unique_ptr<QMenu> menu;

        if (kind == QLatin1String("spin")) {
            TypeInto(Child<QSpinBox>(dlg, QStringLiteral("seVelocityLimit")), QStringLiteral("150"));
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        } else if (kind == QLatin1String("radio")) {
            Click(RadioItem(dlg, "rgLockType", 1));
        } else if (kind == QLatin1String("check")) {
            Click(Child<QCheckBox>(dlg, QStringLiteral("cbCorrTankByAcc")));
        } else if (kind == QLatin1String("list")) {
            NextEntry(Child<QComboBox>(dlg, QStringLiteral("cbTankMode")));
        } else if (kind == QLatin1String("pick")) {
            PickOther(dlg, "x4Preview1", QPoint(200, 130));
        } else if (kind == QLatin1String("colour")) {
            auto* red = Child<QSpinBox>(dlg, QStringLiteral("seR"));
            Reveal(red);
            red->setValue(red->value() == 31 ? 0 : 31);
        } else if (kind == QLatin1String("initialize")) {
            Click(Child<QPushButton>(dlg, QStringLiteral("bPaletteInit")));
        } else if (kind == QLatin1String("insert")) {
            HotMenuAction(dlg, 0, 0, menu)->menu()->actions().first()->menu()->actions().first()->trigger();
        } else if (kind == QLatin1String("delete")) {
            HotMenuAction(dlg, 0, 1, menu)->trigger();
        } else if (kind == QLatin1String("clear")) {
            HotMenuAction(dlg, 0, 2, menu)->trigger();
        } else if (kind == QLatin1String("drag")) {
            Child<THotMenuGrid>(dlg, QStringLiteral("sghmParams"))->Drag(0, 1);
        } else if (kind == QLatin1String("tare")) {
            auto* table = Child<QTableWidget>(dlg, QStringLiteral("sgTarir"));
            Reveal(table);
            table->item(1, 2)->setText(QStringLiteral("450"));
            table->item(1, 1)->setText(QStringLiteral("25"));
        } else {
            LoadThroughButton(dlg, "bOilLoad", tankFile);
        }
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));

        // The tare row is two cell edits: two steps, the second one the full row.
        const int steps = kind == QLatin1String("tare") ? 2 : 1;
        QCOMPARE(stack->count(), steps);
        QVERIFY2(stack->undoText().startsWith(step), qPrintable(stack->undoText()));
        const TSettingsForm::TState after = o.form.State();
        QVERIFY(after.blocks != before.blocks);
        QCOMPARE(dlg.windowTitle(), title + QStringLiteral(" *"));

        auto undoAll = [&](std::function<void()> undoOne) {
            for (int i = 0; i < steps; ++i)
                undoOne();
            QCOMPARE(StateDifference(o.form, o.form.State(), before), QString());
            QCOMPARE(WidgetsOffForm(dlg, o.form), QString());
            QCOMPARE(dlg.windowTitle(), title);
        };
        auto redoAll = [&](std::function<void()> redoOne) {
            for (int i = 0; i < steps; ++i)
                redoOne();
            QCOMPARE(StateDifference(o.form, o.form.State(), after), QString());
            QCOMPARE(WidgetsOffForm(dlg, o.form), QString());
            QCOMPARE(dlg.windowTitle(), title + QStringLiteral(" *"));
        };
        undoAll([&] { KeyInDialog(dlg, Qt::CTRL | Qt::Key_Z); });
        redoAll([&] { KeyInDialog(dlg, Qt::CTRL | Qt::Key_Y); });
        undoAll([&] { dlg.UndoBtn->click(); });
        QVERIFY(!dlg.UndoBtn->isEnabled());
        redoAll([&] { KeyInDialog(dlg, Qt::CTRL | Qt::SHIFT | Qt::Key_Z); });
        QVERIFY(!dlg.RedoBtn->isEnabled());
        QCOMPARE(stack->count(), steps);
        QVERIFY(m_errors.isEmpty());
    }

    // Ctrl+Z in a spin edit whose typing is not yet committed, with a step before it: the typed value becomes
    // a step and is undone, as when the focus leaves the field for the Undo button, rather than the field's
    // own typing undo running beside the window's; a second Ctrl+Z undoes the step before.
    void shortcutInATypedFieldUndoesTheWindow() {
        TFixture m;
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        const TBlocks opened = m.model.Blocks;
        Click(RadioItem(o.dlg, "rgPrognozMeth", 2));
        const TBlocks clicked = m.model.Blocks;
        auto* limit = Child<QSpinBox>(o.dlg, QStringLiteral("seVelocityLimit"));
        TypeInto(limit, QStringLiteral("150"));
        QUndoStack* stack = o.dlg.History().Stack();
        QTest::keyClick(limit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack->count(), 2);
        QCOMPARE(stack->index(), 1);
        QCOMPARE(m.model.Blocks, clicked);
        QCOMPARE(limit->value(), 120);
        QTest::keyClick(limit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stack->index(), 0);
        QCOMPARE(m.model.Blocks, opened);
        QTest::keyClick(limit, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(limit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(stack->index(), 2);
        QCOMPARE(int(m.model.Blocks[5][0]), 75);
        QCOMPARE(int(m.model.Blocks[5][16]), 2);
        QCOMPARE(limit->value(), 150);
        QVERIFY(m_errors.isEmpty());
    }

    // The protocol chosen by hand rebuilds the catalogue's entry, the sub-type lists and what they show;
    // going back through the undo list to the start undoes all of it, and forward again brings it back.
    void undoAcrossAProtocolChange() {
        TFixture m;
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        TMK_SetParamsDlg& dlg = o.dlg;
        const TSettingsForm::TState opened = o.form.State();
        auto* method = Child<QComboBox>(dlg, QStringLiteral("cbProtocolSelectMeth"));
        auto* protocol = Child<QComboBox>(dlg, QStringLiteral("cbProtocol"));
        auto* sub = Child<QComboBox>(dlg, QStringLiteral("cbProtTypeAdd1"));
        QVERIFY(protocol->isHidden());
        const QStringList shown = VisibleControls(o.form);

        QUndoStack* stack = dlg.History().Stack();
        ChooseWithKeys(method, method->count() - 1); // a step for each entry passed
        const int methodSteps = stack->count();
        QVERIFY(methodSteps > 0);
        const int target = ProtocolIndexOfCode(kCar, 0, 1); // four sub-type lists
        QVERIFY(target > 0);
        ChooseWithKeys(protocol, target);
        QTest::keyClick(protocol, Qt::Key_Tab);
        QCOMPARE(o.session.Context().CurrentProtIndex(), target);
        QVERIFY(!sub->isHidden());
        QVERIFY(VisibleControls(o.form) != shown);
        ChooseWithKeys(sub, 1);
        QTest::keyClick(sub, Qt::Key_Tab);
        const TSettingsForm::TState changed = o.form.State();
        QCOMPARE(stack->count(), methodSteps + 2);
        QVERIFY2(stack->text(methodSteps).startsWith(QStringLiteral("Протокол: ")),
                 qPrintable(stack->text(methodSteps)));

        // The list opens beside the pages; its first row is the settings as opened.
        dlg.HistoryBtn->click();
        QVERIFY(dlg.UndoList->isVisible());
        auto clickRow = [&](int row) {
            const QRect r = dlg.UndoList->visualRect(dlg.UndoList->model()->index(row, 0));
            QTest::mouseClick(dlg.UndoList->viewport(), Qt::LeftButton, {}, r.center());
        };
        clickRow(0);
        QCOMPARE(stack->index(), 0);
        QCOMPARE(o.session.Context().CurrentProtIndex(), opened.prot);
        QCOMPARE(StateDifference(o.form, o.form.State(), opened), QString());
        QCOMPARE(WidgetsOffForm(dlg, o.form), QString());
        QVERIFY(protocol->isHidden());
        QCOMPARE(VisibleControls(o.form), shown);

        clickRow(stack->count());
        QCOMPARE(o.session.Context().CurrentProtIndex(), target);
        QCOMPARE(StateDifference(o.form, o.form.State(), changed), QString());
        QCOMPARE(WidgetsOffForm(dlg, o.form), QString());
        QCOMPARE(sub->currentIndex(), 1);
        QVERIFY(m_errors.isEmpty());
    }

    // Through the model, as the main window runs it: Cancel puts back what the dialog opened on whatever was
    // undone and redone, OK keeps the state the undo list stands at, and closing the window with steps to
    // lose asks Yes (keep), No (drop) or Cancel (stay); with none it asks nothing.
    void closingKeepsWhatTheListShows_data() {
        QTest::addColumn<QString>("close"); // cancel, ok, esc, window
        QTest::addColumn<int>("undos");     // of the two steps, after an undo and redo of both
        QTest::addColumn<int>("answer");    // the question's button role, -1 when none is expected
        QTest::addColumn<int>("kept");      // steps in the image afterwards
        QTest::newRow("Cancel") << "cancel" << 0 << -1 << 0;
        QTest::newRow("Cancel after an undo") << "cancel" << 1 << -1 << 0;
        QTest::newRow("OK after an undo") << "ok" << 1 << -1 << 1;
        QTest::newRow("OK after undoing all") << "ok" << 2 << -1 << 0;
        QTest::newRow("Esc, Yes") << "esc" << 1 << int(QMessageBox::YesRole) << 1;
        QTest::newRow("Esc, No") << "esc" << 0 << int(QMessageBox::NoRole) << 0;
        QTest::newRow("window closed, Cancel stays") << "window" << 0 << int(QMessageBox::RejectRole) << 0;
        QTest::newRow("Esc, all undone: no question") << "esc" << 2 << -1 << 0;
    }
    void closingKeepsWhatTheListShows() {
        QFETCH(QString, close);
        QFETCH(int, undos);
        QFETCH(int, answer);
        QFETCH(int, kept);
        SetMessageHook({}); // the real question box
        TFixture m;
        TModelDialogsUi dialogs(nullptr);
        m.model.SetDialogs(&dialogs);
        const QByteArray before = m.model.Image;
        int asked = 0;
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<TMK_SetParamsDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            ran = true;
            Click(RadioItem(*dlg, "rgPrognozMeth", 2));
            NextEntry(Child<QComboBox>(*dlg, QStringLiteral("cbTankMode")));
            dlg->UndoBtn->click();
            dlg->UndoBtn->click();
            dlg->RedoBtn->click();
            dlg->RedoBtn->click();
            for (int i = 0; i < undos; ++i)
                dlg->UndoBtn->click();
            if (answer >= 0) AnswerCloseQuestion(QMessageBox::ButtonRole(answer), asked);
            if (close == QLatin1String("cancel")) {
                dlg->CancelBtn->click();
            } else if (close == QLatin1String("ok")) {
                dlg->OKBtn->click();
            } else if (close == QLatin1String("esc")) {
                QTest::keyClick(dlg, Qt::Key_Escape);
            } else {
                dlg->close();
                // Cancel in the question: the editor stays, its steps with it; its own Cancel button then
                // drops them without asking.
                QVERIFY(dlg->isVisible());
                QCOMPARE(dlg->History().Stack()->count(), 2);
                dlg->CancelBtn->click();
            }
        });
        QCOMPARE(m.model.EditSettings(), close == QLatin1String("ok") || answer == int(QMessageBox::YesRole));
        m.model.SetDialogs(nullptr);
        QVERIFY(ran);
        QCOMPARE(asked, answer >= 0 ? 1 : 0);
        const QByteArray& image = m.model.Image;
        QCOMPARE(int(image[m.ImagePos(5, 16)]), kept >= 1 ? 2 : int(before[m.ImagePos(5, 16)]));
        QCOMPARE(image[m.ImagePos(2, 37)] != before[m.ImagePos(2, 37)], kept >= 2);
        // OK stores what the opening made of the settings too.
        if (close != QLatin1String("ok") && kept == 0) QCOMPARE(FirstDifference(image, before), QString());
        for (int k = 0; k <= 10; ++k)
            QCOMPARE(m.model.Blocks[size_t(k)].toHex(), m.ImageBlock(k).toHex());
    }

    // The editor with its undo list open, a step undone, in both languages; nothing clipped.
    void undoListShot_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("ru") << false;
        QTest::newRow("en") << true;
    }
    void undoListShot() {
        QFETCH(bool, english);
        SetEnglish(english);
        TFixture m;
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        TMK_SetParamsDlg& dlg = o.dlg;
        const int width = dlg.width();
        TypeInto(Child<QSpinBox>(dlg, QStringLiteral("seVelocityLimit")), QStringLiteral("150"));
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        Click(RadioItem(dlg, "rgPrognozMeth", 2));
        Click(Child<QCheckBox>(dlg, QStringLiteral("cbCorrTankByAcc")));
        dlg.UndoBtn->click();
        dlg.HistoryBtn->click();
        QApplication::processEvents();
        QVERIFY(dlg.UndoList->isVisible());
        QVERIFY(dlg.width() > width);
        QCOMPARE(dlg.UndoList->model()->rowCount(), 4);
        QCOMPARE(dlg.UndoList->model()->index(0, 0).data().toString(),
                 QString(english ? "Settings as opened" : "Настройки при открытии"));
        for (QPushButton* b : {dlg.UndoBtn, dlg.RedoBtn, dlg.HistoryBtn, dlg.OKBtn, dlg.CancelBtn})
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        QVERIFY(SaveShot(dlg, QStringLiteral("editor-undo-list-%1").arg(english ? "en" : "ru")));
        dlg.HistoryBtn->click();
        QVERIFY(!dlg.UndoList->isVisible());
        QCOMPARE(dlg.width(), width);

        // The question closing asks, as it looks.
        std::unique_ptr<QMessageBox> box = CreateCloseQuestion(english, &dlg);
        QCOMPARE(box->buttons().size(), 3);
        box->show();
        QVERIFY(SaveShot(*box, QStringLiteral("editor-close-question-%1").arg(english ? "en" : "ru")));
    }
};

QTEST_MAIN(TestEditHistoryUi)
#include "test_edit_history_ui.moc"
