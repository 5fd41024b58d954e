// The settings editor opened on a model for window tests, and the lookups those tests share. Header only,
// so the support library needs no widgets.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "form/settings_form.h"
#include "model/edit_session.h"
#include "ui/editor/set_params_dlg.h"

namespace tc::test {

// The editor on the model's settings, as "Edit settings" opens it.
struct TOpen {
    explicit TOpen(TMK& model) : session(model, TEditKind::Settings), form(session), dlg(form) {}
    TEditSession session;
    form::TSettingsForm form;
    TMK_SetParamsDlg dlg;
};

// The named child; the test stops when there is none.
template <typename T = QWidget> T* Child(QWidget& parent, const QString& name) {
    T* w = parent.findChild<T*>(name);
    if (!w) qFatal("no widget %s", qPrintable(name));
    return w;
}

inline bool Shown(QDialog& dlg) {
    dlg.show();
    dlg.activateWindow();
    return QTest::qWaitForWindowActive(&dlg);
}

// Makes every page control on the way to `w` show the page that holds it.
inline void Reveal(QWidget* w) {
    for (QWidget* child = w; child; child = child->parentWidget()) {
        QWidget* parent = child->parentWidget();
        if (auto* stack = parent ? qobject_cast<QTabWidget*>(parent->parentWidget()) : nullptr)
            stack->setCurrentWidget(child);
    }
    QApplication::processEvents();
}

// Runs `answer` on the popup or modal window `find` returns, once it is shown, and again while it stays
// open: a file dialog whose folder is still being read may let an accept pass unheard.
inline void WhenShown(const std::function<QWidget*()>& find, const std::function<void(QWidget*)>& answer) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, find, answer] {
        QPointer<QWidget> w = find();
        if (!w || !w->isVisible()) return;
        answer(w);
        if (w && w->isVisible()) return;
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
}

// Chooses the file in the open dialog and presses its own button. The dialog puts a chosen name into its
// name field only while that field has no focus, and it may already have it: the focus leaves it first.
inline void ChooseInFileDialog(QWidget* w, const QString& path) {
    auto* fd = qobject_cast<QFileDialog*>(w);
    QVERIFY(fd);
    if (QWidget* focused = fd->focusWidget()) focused->clearFocus();
    fd->selectFile(path);
    static_cast<QDialog*>(fd)->accept();
}

} // namespace tc::test
