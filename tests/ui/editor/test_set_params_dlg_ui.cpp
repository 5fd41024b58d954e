// The settings editor window driven through its real widgets: what each widget shows, when it commits, what a
// commit updates, errors, OK and Cancel through the model, and a look at the first three pages.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "common/bytes.h"
#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "support/bytes_compare.h"
#include "support/clipped_ui.h"
#include "support/editor_dialog_ui.h"
#include "support/editor_model.h"
#include "support/shots.h"
#include "ui/app/model_dialogs_ui.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/bound_widget.h"
#include "ui/editor/set_params_dlg.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

// Blocks 5 and 10 cleared, so a test says every byte it relies on; protocol entry by its code (-1: the
// first).
struct Quiet : TEditorModel {
    Quiet(uint16_t code, uint8_t variant, int protCode) : TEditorModel(code, variant) {
        Fill(5, 0);
        Fill(10, 0);
        SetF32(5, 32, 1.0f);
        SetF32(5, 36, 1.0f);
        SetF32(5, 48, 1.0f);
        SetU8(5, 21, 1);
        SetU8(5, 0, 60); // 120 km/h
        SetU16(10, 4, uint16_t(protCode < 0 ? 0 : ProtocolIndexOfCode(code, variant, protCode)));
    }
};

// The dialog shown on a form over the model, as the editor opens it.
// Makes the page holding `w` the current one, so the widget can take the focus.
void ShowPageOf(TMK_SetParamsDlg& dlg, QWidget* w) {
    for (int i = 0; i < dlg.pcMain->count(); ++i)
        if (dlg.pcMain->widget(i)->isAncestorOf(w)) dlg.pcMain->setCurrentIndex(i);
}

// Types `text` over the spin edit's contents; the focus stays in it.
void TypeInto(TMK_SetParamsDlg& dlg, QAbstractSpinBox* spin, const QString& text) {
    ShowPageOf(dlg, spin);
    spin->setFocus(Qt::OtherFocusReason);
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

QRadioButton* RadioItem(TMK_SetParamsDlg& dlg, const char* group, int item) {
    return Child<QGroupBox>(dlg, group)->findChildren<QRadioButton*>().value(item);
}

void Click(TMK_SetParamsDlg& dlg, QAbstractButton* b) {
    ShowPageOf(dlg, b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Steps a list to `index` from the keyboard, as a user does without opening it.
void ChooseWithKeys(TMK_SetParamsDlg& dlg, QComboBox* list, int index) {
    ShowPageOf(dlg, list);
    list->setFocus(Qt::OtherFocusReason);
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

QString Number(const QAbstractSpinBox* spin, double v, int decimals) {
    return spin->locale().toString(v, 'f', decimals);
}

// What the window shows for a control, in the form's terms.
struct TShownState {
    bool visible;
    bool enabled;
    QString caption;
    QStringList items;
};

TShownState ShownState(TMK_SetParamsDlg& dlg, const TControl& c, QWidget* page) {
    TBoundWidget* b = dlg.Bound(QLatin1String(c.Name()));
    QWidget* w = b->Widget();
    TShownState s{w->isVisibleTo(page), w->isEnabled(), {}, {}};
    if (b->Label()) {
        s.caption = b->Label()->text();
        if (b->Label()->buddy() != w) s.caption = QStringLiteral("<label without buddy>");
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        s.caption = g->title();
        for (QRadioButton* r : g->findChildren<QRadioButton*>())
            s.items << r->text();
    } else {
        s.caption = qobject_cast<QAbstractButton*>(w)->text();
    }
    if (auto* list = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < list->count(); ++i)
            s.items << list->itemText(i);
    // The colour grids' rows are their headings.
    if (auto* grid = qobject_cast<QTableWidget*>(w); grid && !grid->verticalHeader()->isHidden())
        for (int i = 0; i < grid->rowCount(); ++i)
            s.items << grid->verticalHeaderItem(i)->text();
    return s;
}

} // namespace

class TestSetParamsDlg : public QObject {
    Q_OBJECT
    QStringList m_errors;

  private slots:
    void init() {
        SetEnglish(false);
        m_errors.clear();
        SetMessageHook([this](MessageKind kind, const QString& text) {
            if (kind == MessageKind::Error) m_errors << text;
            return true;
        });
    }
    void cleanup() { SetMessageHook({}); }

    // Every page in its page control with caption and visibility, every control with the form's caption,
    // items, visibility and enabled state, nothing clipped on the first three pages; and loading the
    // widgets commits nothing the form had not.
    void windowShowsTheForm_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("protIndex");
        QTest::addColumn<bool>("english");
        for (bool en : {false, true}) {
            const char* lang = en ? "en" : "ru";
            QTest::addRow("car %s", lang) << "car" << int(kCar) << 0 << 0 << en;
            QTest::addRow("boat %s", lang) << "boat" << int(kBoat) << 0 << 0 << en;
            QTest::addRow("hybrid %s", lang) << "hybrid" << int(kHybrid) << 6 << 2 << en;
            QTest::addRow("truck %s", lang)
                << "truck" << int(kTruck) << 0 << ProtocolIndexOfCode(kTruck, 0, 14) << en;
        }
    }
    void windowShowsTheForm() {
        QFETCH(QString, device);
        QFETCH(int, model);
        QFETCH(int, variant);
        QFETCH(int, protIndex);
        QFETCH(bool, english);
        SetEnglish(english);
        TEditorModel m(uint16_t(model), uint8_t(variant), protIndex, 3);
        if (const QString file = ShotInput(device); !file.isEmpty()) LoadModelFromFile(m.model, file);
        TEditSession session(m.model, TEditKind::Settings);
        TSettingsForm form(session);
        const auto formBlocks = m.model.Blocks;
        TMK_SetParamsDlg dlg(form);
        QVERIFY(Shown(dlg));
        QCOMPARE(m.model.Blocks, formBlocks);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(dlg.windowTitle(), QString(english ? "Device settings" : "Настройки МК"));
        QCOMPARE(dlg.CancelBtn->text(), QString(english ? "Cancel" : "Отмена"));
        QVERIFY(dlg.OKBtn->isDefault());

        int main = 0, disp = 0;
        for (const TPage& p : form.Pages()) {
            const bool inMain = qstrcmp(p.row->pageControl, "pcMain") == 0;
            QTabWidget* pc = inMain ? dlg.pcMain : dlg.pcDisp;
            QWidget* page = Child(dlg, p.row->name);
            QVERIFY(pc->isAncestorOf(page));
            if (!p.visible) {
                QCOMPARE(pc->indexOf(page), -1);
                continue;
            }
            const int i = inMain ? main++ : disp++;
            QCOMPARE(pc->widget(i), page);
            QCOMPARE(pc->tabText(i), form.Caption(p));
        }
        QCOMPARE(dlg.pcMain->count(), main);
        QCOMPARE(dlg.pcDisp->count(), disp);
        QVERIFY(Child(dlg, "tsDisp")->isAncestorOf(dlg.pcDisp));
        QCOMPARE(dlg.pcMain->currentIndex(), 0);
        QCOMPARE(dlg.pcDisp->currentIndex(), 0);

        for (const TControl& c : form.Controls()) {
            QWidget* page = Child(dlg, c.page->name);
            QCOMPARE(dlg.Bound(QLatin1String(c.Name()))->Widget(), Child(dlg, c.Name()));
            const TShownState s = ShownState(dlg, c, page);
            QVERIFY2(s.visible == form.Visible(c), c.Name());
            QVERIFY2(s.enabled == c.state.enabled, c.Name());
            QCOMPARE(s.caption, c.state.caption);
            if (c.row->kind == TKind::Radio || c.row->kind == TKind::List) QCOMPARE(s.items, c.state.items);
            if (c.row->kind == TKind::Radio || c.row->kind == TKind::List || c.row->kind == TKind::Check ||
                (c.row->kind == TKind::Spin && !c.state.value.IsNone()))
                QVERIFY2(dlg.Bound(QLatin1String(c.Name()))->Value() == c.state.value, c.Name());
        }

        const QString lang = english ? QStringLiteral("en") : QStringLiteral("ru");
        for (const char* name : {"tsCorr", "tsMeth", "tsLim"}) {
            QWidget* page = Child(dlg, name);
            dlg.pcMain->setCurrentWidget(page);
            QApplication::processEvents();
            const QStringList clipped = Clipped(page);
            QVERIFY2(clipped.isEmpty(), qPrintable(QString::fromLatin1(name) + ": " + clipped.join(", ")));
            QVERIFY(SaveShot(dlg, QStringLiteral("editor-%1-%2-%3").arg(device, QLatin1String(name), lang)));
        }
    }

    // A spin edit stores nothing while the user types, and the typed value when the focus leaves it.
    void spinCommitsOnLeaving_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QByteArray>("stored");
        QByteArray factor(4, '\0');
        le::setF32(factor, 0, 0.95f);
        QTest::newRow("speed limit, halved")
            << "seVelocityLimit" << 150.0 << 0 << 5 << 0 << QByteArray("\x4B", 1);
        QTest::newRow("percent factor") << "seExpenseCorr" << -5.0 << 1 << 5 << 32 << factor;
        QTest::newRow("32-bit start mileage")
            << "seAllPathStart" << 123456.0 << 0 << 0 << 100 << QByteArray("\x40\xE2\x01\x00", 4);
        QTest::newRow("scale 10, negative") << "seAccCorr" << -0.3 << 1 << 5 << 40 << QByteArray("\xFD", 1);
    }
    void spinCommitsOnLeaving() {
        QFETCH(QString, name);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(int, block);
        QFETCH(int, byte);
        QFETCH(QByteArray, stored);
        Quiet m(kCar, 0, -1);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        auto* spin = Child<QAbstractSpinBox>(o.dlg, qPrintable(name));
        const QByteArray before = m.model.Blocks[size_t(block)].mid(byte, stored.size());
        QVERIFY(before != stored);
        TypeInto(o.dlg, spin, Number(spin, value, decimals));
        QCOMPARE(m.model.Blocks[size_t(block)].mid(byte, stored.size()).toHex(), before.toHex());
        QTest::keyClick(spin, Qt::Key_Tab);
        QVERIFY(!spin->hasFocus());
        QCOMPARE(m.model.Blocks[size_t(block)].mid(byte, stored.size()).toHex(), stored.toHex());
        QCOMPARE(o.form.Find(name)->state.value.ToNumber(), value);
        QVERIFY(m_errors.isEmpty());
    }

    // A commit that moves another control's limits and value shows them there at once; that control
    // stores its value when it is next left, even untouched.
    void trimLimitsFollowEachOther() {
        Quiet m(kBoat, 0, -1);
        m.SetU8(5, 59, 40);
        m.SetU8(5, 62, 45);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        auto* low = Child<QSpinBox>(o.dlg, "seTrimLowLimit");
        auto* high = Child<QSpinBox>(o.dlg, "seTrimHighLimit");
        TypeInto(o.dlg, low, QStringLiteral("50"));
        high->setFocus(Qt::TabFocusReason);
        QCOMPARE(int(m.model.Blocks[5][59]), 50);
        QCOMPARE(high->minimum(), 51);
        QCOMPARE(high->value(), 51);
        QCOMPARE(int(m.model.Blocks[5][62]), 45);
        QTest::keyClick(high, Qt::Key_Tab);
        QCOMPARE(int(m.model.Blocks[5][62]), 51);
        QCOMPARE(low->maximum(), 50);
        QVERIFY(m_errors.isEmpty());
    }

    // Radio groups and click check boxes commit on the click; what the commit changes elsewhere is shown.
    void clicksCommitAndShowWhatChanged() {
        Quiet m(kCar, 0, -1);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        TMK_SetParamsDlg& dlg = o.dlg;
        Click(dlg, RadioItem(dlg, "rgPrognozMeth", 2));
        QCOMPARE(int(m.model.Blocks[5][16]), 2);

        // Inverted option bit 15: ticked while clear.
        auto* compensation = Child<QCheckBox>(dlg, "cbCorrTankByAcc");
        QVERIFY(compensation->isChecked());
        Click(dlg, compensation);
        QVERIFY(le::u32(m.model.Blocks[10], 0) & (1u << 15));
        Click(dlg, compensation);
        QVERIFY(!(le::u32(m.model.Blocks[10], 0) & (1u << 15)));

        // The virtual lock brings its level choice; the injector as engine-speed source its two choices.
        QVERIFY(Child(dlg, "rgLockTypeLevel")->isHidden());
        Click(dlg, RadioItem(dlg, "rgLockType", 1));
        QCOMPARE(le::u32(m.model.Blocks[10], 0) & 1u, 1u);
        QVERIFY(!Child(dlg, "rgLockTypeLevel")->isHidden());
        QVERIFY(Child(dlg, "rgForsCoef")->isHidden());
        Click(dlg, RadioItem(dlg, "rgRevolutionsMeth", 1));
        QCOMPARE(int(m.model.Blocks[5][19]), 1);
        QVERIFY(!Child(dlg, "rgForsCoef")->isHidden());
        QVERIFY(!Child(dlg, "rgForsPosFlag")->isHidden());
        QVERIFY(m_errors.isEmpty());
    }

    // A list with the change event commits when the user picks an entry; the protocol list commits on
    // leaving it, and the protocol change then reloads the lists built from the entry, which commits none
    // of them: the blocks end as the form alone makes them.
    void listsCommitOnChangeOrLeaving() {
        Quiet m(kCar, 0, -1);
        m.SetU8(2, 38, 1);
        Quiet same(kCar, 0, -1);
        same.SetU8(2, 38, 1);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        TMK_SetParamsDlg& dlg = o.dlg;

        ChooseWithKeys(dlg, Child<QComboBox>(dlg, "cbTankMode"), 2);
        QCOMPARE(int(m.model.Blocks[2][37]), 2);

        auto* method = Child<QComboBox>(dlg, "cbProtocolSelectMeth");
        auto* protocol = Child<QComboBox>(dlg, "cbProtocol");
        QVERIFY(protocol->isHidden());
        const int manual = method->count() - 1;
        ChooseWithKeys(dlg, method, manual);
        QCOMPARE(int(m.model.Blocks[10][8]), manual);
        QVERIFY(!protocol->isHidden());
        QVERIFY(!Child(dlg, "lProtocol")->isHidden());

        const int target = ProtocolIndexOfCode(kCar, 0, 1); // four sub-type lists
        QVERIFY(target > 0);
        ChooseWithKeys(dlg, protocol, target);
        QCOMPARE(le::u16(m.model.Blocks[10], 4), uint16_t(0)); // not before leaving the list
        QTest::keyClick(protocol, Qt::Key_Tab);
        QCOMPARE(le::u16(m.model.Blocks[10], 4), uint16_t(target));
        QCOMPARE(o.session.Context().CurrentProt()->Code, uint8_t(1));
        for (const char* name : {"cbProtTypeAdd1", "cbProtTypeAdd4"}) {
            auto* sub = Child<QComboBox>(dlg, name);
            QVERIFY(!sub->isHidden());
            QCOMPARE(sub->count(), o.form.Find(QLatin1String(name))->state.items.size());
            QCOMPARE(sub->currentIndex(), 0);
        }
        QCOMPARE(Child<QLabel>(dlg, "lProtTypeAdd4")->text(), QString("Темп. масла АКПП"));
        QVERIFY(Child(dlg, "cbProtTypeMain")->isHidden());

        {
            TEditSession session(same.model, TEditKind::Settings);
            TSettingsForm form(session);
            form.Commit(u"cbTankMode", TValue::Index(2));
            form.Commit(u"cbProtocolSelectMeth", TValue::Index(manual));
            form.Commit(u"cbProtocol", TValue::Index(target));
            QCOMPARE(m.model.Blocks, same.model.Blocks);
        }
        QVERIFY(m_errors.isEmpty());
    }

    // A commit the form refuses or the field cannot hold shows the error, leaves the byte and shows the
    // form's value again; the dialog stays open. A spin edit keeps typing within its own limits, so the
    // test widens them as a control whose range outran its field would be.
    void commitErrorShowsItAndKeepsTheField_data() {
        QTest::addColumn<bool>("formLimitsToo");
        QTest::addColumn<QString>("message");
        QTest::newRow("field too small") << true << "Range check error";
        QTest::newRow("beyond the control's range")
            << false << "seVelocityLimit: 300 is outside its range 40 to 200";
    }
    void commitErrorShowsItAndKeepsTheField() {
        QFETCH(bool, formLimitsToo);
        QFETCH(QString, message);
        Quiet m(kCar, 0, -1);
        TOpen o(m.model);
        QVERIFY(Shown(o.dlg));
        auto* spin = Child<QSpinBox>(o.dlg, "seVelocityLimit");
        if (formLimitsToo) {
            o.form.SetLimits(o.form.Control("seVelocityLimit"), Limits(40, 300, 2));
            o.dlg.LoadControl(*o.dlg.Bound(u"seVelocityLimit"));
            QCOMPARE(spin->maximum(), 300);
        } else {
            spin->setMaximum(300);
        }
        const auto blocks = m.model.Blocks;
        TypeInto(o.dlg, spin, QStringLiteral("300"));
        QTest::keyClick(spin, Qt::Key_Tab);
        QCOMPARE(m_errors, QStringList{message});
        QCOMPARE(m.model.Blocks, blocks);
        QCOMPARE(spin->value(), 120);
        QCOMPARE(spin->maximum(), formLimitsToo ? 300 : 200);
        QVERIFY(o.dlg.isVisible());
        // The next value goes through as usual.
        TypeInto(o.dlg, spin, QStringLiteral("90"));
        QTest::keyClick(spin, Qt::Key_Tab);
        QCOMPARE(int(m.model.Blocks[5][0]), 45);
        QCOMPARE(m_errors.size(), 1);
    }

    // Through the model, as the main window runs it: OK (button, or Enter in a spin edit not yet left)
    // stores the edits into the image; Cancel, and Esc and closing the window answered No to the question
    // they ask, leave it byte for byte.
    void editSettingsStoresOnlyOnOk_data() {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Enter in a spin edit") << "enter" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("window closed") << "close" << false;
    }
    void editSettingsStoresOnlyOnOk() {
        QFETCH(QString, close);
        QFETCH(bool, stored);
        TEditorModel m(kBoat, 0, 0, 7);
        m.SetU8(5, 0, 60);
        m.SetU8(5, 16, 0);
        m.SetU8(2, 37, 0);
        TModelDialogsUi dialogs(nullptr);
        m.model.SetDialogs(&dialogs);
        const QByteArray before = m.model.Image;
        bool ran = false;
        QStringList questions;
        SetMessageHook([&](MessageKind kind, const QString& text) {
            if (kind == MessageKind::Confirm) questions << text;
            return false;
        });
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<TMK_SetParamsDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            ran = true;
            Click(*dlg, RadioItem(*dlg, "rgPrognozMeth", 2));
            Click(*dlg, Child<QCheckBox>(*dlg, "cbCorrTankByAcc"));
            ChooseWithKeys(*dlg, Child<QComboBox>(*dlg, "cbTankMode"), 3);
            auto* trim = Child<QSpinBox>(*dlg, "seTrimHighLimit");
            TypeInto(*dlg, trim, QStringLiteral("77"));
            QTest::keyClick(trim, Qt::Key_Tab);
            auto* limit = Child<QSpinBox>(*dlg, "seVelocityLimit");
            TypeInto(*dlg, limit, QStringLiteral("180"));
            if (close == QLatin1String("ok")) {
                QTest::keyClick(limit, Qt::Key_Tab);
                dlg->OKBtn->click();
            } else if (close == QLatin1String("enter")) {
                QTest::keyClick(limit, Qt::Key_Return);
            } else if (close == QLatin1String("cancel")) {
                dlg->CancelBtn->click();
            } else if (close == QLatin1String("esc")) {
                QTest::keyClick(limit, Qt::Key_Escape);
            } else {
                dlg->close();
            }
        });
        QCOMPARE(m.model.EditSettings(), stored);
        QVERIFY(ran);
        m.model.SetDialogs(nullptr);
        const bool asks = close == QLatin1String("esc") || close == QLatin1String("close");
        QCOMPARE(questions.size(), asks ? 1 : 0);
        if (!stored) {
            QCOMPARE(FirstDifference(m.model.Image, before), QString());
            for (int k = 0; k <= 10; ++k)
                QCOMPARE(m.model.Blocks[size_t(k)].toHex(), m.ImageBlock(k).toHex());
            return;
        }
        QByteArray image = m.model.Image;
        QCOMPARE(int(image[m.ImagePos(5, 0)]), 90);
        QCOMPARE(int(image[m.ImagePos(5, 16)]), 2);
        QCOMPARE(int(image[m.ImagePos(2, 37)]), 3);
        QCOMPARE(int(image[m.ImagePos(5, 62)]), 77);
        QCOMPARE(le::u32(image, m.ImagePos(10, 0)) & (1u << 15),
                 ~le::u32(before, m.ImagePos(10, 0)) & (1u << 15));
    }
};

QTEST_MAIN(TestSetParamsDlg)
#include "test_set_params_dlg_ui.moc"
