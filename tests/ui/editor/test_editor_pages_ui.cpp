// Every page of the editor window for a car, a hybrid and a boat in both languages: each shown preview
// drawn, nothing cut on any page; screenshots of each page when TRIPCONF_SHOTS names a folder, with one of a
// preview's popup open and one of the colour page after a colour change.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "support/clipped_ui.h"
#include "support/editor_dialog_ui.h"
#include "support/editor_model.h"
#include "support/shots.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/display_preview_ui.h"
#include "ui/editor/set_params_dlg.h"

using namespace tc;
using namespace tc::form;
using namespace tc::test;

namespace {

constexpr uint16_t kPanelHybrid = 0x8003;

// The page controls inside a page, outermost first (layout sub-pages, colour previews).
QList<QTabWidget*> InnerTabs(QWidget* page) {
    QList<QTabWidget*> tabs;
    for (QTabWidget* t : page->findChildren<QTabWidget*>())
        if (t->isVisibleTo(page)) tabs << t;
    return tabs;
}

// What is wrong with the page as shown: cut texts, previews not drawn.
QStringList Faults(QWidget* page) {
    QStringList faults = Clipped(page);
    for (TDisplayPreview* p : page->findChildren<TDisplayPreview*>()) {
        if (!p->isVisible()) continue;
        if (p->Stale() || p->Image().isNull() || p->Image().size() != p->size())
            faults << QStringLiteral("%1 not drawn").arg(p->objectName());
    }
    return faults;
}

// The dialog with the popup painted where it stands.
QImage WithPopup(QWidget& dlg, QWidget* popup) {
    QImage image = dlg.grab().toImage();
    QPainter p(&image);
    p.drawPixmap(popup->mapToGlobal(QPoint()) - dlg.mapToGlobal(QPoint()), popup->grab());
    return image;
}

} // namespace

class TestEditorPagesUi : public QObject {
    Q_OBJECT
    QStringList m_errors;

  private slots:
    void init() {
        m_errors.clear();
        SetMessageHook([this](MessageKind kind, const QString& text) {
            if (kind == MessageKind::Error) m_errors << text;
            return false;
        });
    }
    void cleanup() { SetMessageHook({}); }

    void everyPage_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("model");
        for (bool en : {false, true}) {
            const char* lang = en ? "en" : "ru";
            QTest::addRow("car %s", lang) << "car" << int(kCar);
            QTest::addRow("hybrid %s", lang) << "hybrid" << int(kPanelHybrid);
            QTest::addRow("boat %s", lang) << "boat" << int(kBoat);
        }
    }
    void everyPage() {
        QFETCH(QString, device);
        QFETCH(int, model);
        const bool english = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("en"));
        SetEnglish(english);
        TEditorModel m(uint16_t(model), 0, 0, 3);
        if (const QString file = ShotInput(device); !file.isEmpty()) LoadModelFromFile(m.model, file);
        TOpen o(m.model);
        o.dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o.dlg));
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("ru");
        auto shot = [&](const QString& page) {
            return SaveShot(o.dlg, QStringLiteral("%1-%2-%3").arg(device, page, lang));
        };

        QStringList faults;
        auto look = [&](QWidget* page, const QString& name) {
            QApplication::processEvents();
            for (const QString& f : Faults(page))
                faults << name + QLatin1String(": ") + f;
            QVERIFY(shot(name));
        };
        for (int i = 0; i < o.dlg.pcMain->count(); ++i) {
            o.dlg.pcMain->setCurrentIndex(i);
            QWidget* page = o.dlg.pcMain->widget(i);
            if (page->isAncestorOf(o.dlg.pcDisp)) continue;
            look(page, page->objectName());
        }
        o.dlg.pcMain->setCurrentWidget(o.dlg.pcDisp->parentWidget());
        for (int j = 0; j < o.dlg.pcDisp->count(); ++j) {
            o.dlg.pcDisp->setCurrentIndex(j);
            QWidget* page = o.dlg.pcDisp->widget(j);
            const QList<QTabWidget*> inner = InnerTabs(page);
            look(page, page->objectName());
            // The layout pages' further screens; on the colour page its preview pages.
            for (QTabWidget* t : inner) {
                for (int k = 1; k < t->count(); ++k) {
                    t->setCurrentIndex(k);
                    look(page, QStringLiteral("%1-%2%3").arg(page->objectName(), t->objectName()).arg(k + 1));
                }
                t->setCurrentIndex(0);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(QLatin1Char('\n'))));
        if (!ShotsWanted()) return;

        // A popup open on the first x4 screen.
        auto* x4 = o.dlg.findChild<TDisplayPreview*>(QStringLiteral("x4Preview0"));
        QVERIFY(x4);
        o.dlg.pcDisp->setCurrentWidget(o.dlg.findChild<QWidget*>(QStringLiteral("tsParams4")));
        QApplication::processEvents();
        bool saved = false;
        QTimer::singleShot(100, this, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (popup)
                saved =
                    WithPopup(o.dlg, popup).save(ShotPath(QStringLiteral("%1-popup-%2").arg(device, lang)));
            if (popup) popup->close();
        });
        const QPoint at(200, 130);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, x4->mapToGlobal(at));
        QApplication::sendEvent(x4, &e);
        QVERIFY(saved);

        // The colour page after a colour change.
        o.dlg.pcDisp->setCurrentWidget(o.dlg.findChild<QWidget*>(QStringLiteral("tsColor")));
        auto* red = o.dlg.findChild<QSpinBox*>(QStringLiteral("seR"));
        red->setValue(red->value() > 15 ? 0 : 31);
        QApplication::processEvents();
        QVERIFY(shot(QStringLiteral("tsColor-changed")));
    }
};

QTEST_MAIN(TestEditorPagesUi)
#include "test_editor_pages_ui.moc"
