// The settings editor opened on a model for window tests, and the lookups those tests share. Header only,
// so the support library needs no widgets.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTest>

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

} // namespace tc::test
