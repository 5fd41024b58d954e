// Widgets whose text is cut: a look at a page that a test can assert on. Header only, so the support
// library needs no widgets.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

namespace tc::test {

// The shown labels, buttons, group boxes and lists under `page` narrower than they ask for, as
// "name width<wanted"; word-wrapped labels are checked for height instead.
inline QStringList Clipped(QWidget* page) {
    QStringList out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page)) continue;
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                          qobject_cast<QGroupBox*>(w) || qobject_cast<QComboBox*>(w);
        if (!text) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
            const int need = label->heightForWidth(label->width());
            if (label->height() < need)
                out << QStringLiteral("%1 height %2<%3").arg(w->objectName()).arg(w->height()).arg(need);
            continue;
        }
        const QSize need = qobject_cast<QGroupBox*>(w) ? w->minimumSizeHint() : w->sizeHint();
        if (w->width() < need.width())
            out << QStringLiteral("%1 %2<%3").arg(w->objectName()).arg(w->width()).arg(need.width());
    }
    return out;
}

} // namespace tc::test
