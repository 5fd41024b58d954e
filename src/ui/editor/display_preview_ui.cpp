/*
 * Draws one screen preview into an image. A layout-page preview is sized from its layout row and
 * rendered by LayoutPreview; a colour preview is a fixed 320x240 rendered by ColourPreview. Redraw
 * renders only while the widget is visible, otherwise it marks the image stale, and showEvent
 * renders it when the widget appears. paintEvent only blits the stored image. On layout previews,
 * a right-click builds a popup from FieldAt and FieldPopup, and a picked entry runs PickParameter
 * through the runner under a name for the undo list.
 */
#include "ui/editor/display_preview_ui.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include "common/language.h"
#include "form/settings_form.h"
#include "form/step_names.h"

namespace tc {

using namespace tc::form;

TDisplayPreview::TDisplayPreview(TSettingsForm& form, TLayout layout, int screen, QWidget* parent)
    : QWidget(parent), m_form(form), m_layout(layout), m_screen(screen) {
    const TLayoutRow& l = LayoutRow(layout);
    setFixedSize(l.width, l.height);
}

TDisplayPreview::TDisplayPreview(TSettingsForm& form, int colourPreview, QWidget* parent)
    : QWidget(parent), m_form(form), m_colourPreview(colourPreview) {
    setFixedSize(320, 240);
}

void TDisplayPreview::Redraw() {
    // A hidden preview skips rendering and is only marked stale, so changes made elsewhere cost
    // nothing until it is shown.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    // m_layout is set only by the layout constructor, so it decides which renderer runs.
    m_image = m_layout ? LayoutPreview(m_form, *m_layout, m_screen) : ColourPreview(m_form, m_colourPreview);
    m_stale = false;
    update();
}

std::unique_ptr<QMenu> TDisplayPreview::PopupAt(const QPoint& pos) {
    // Colour previews have no layout and so no popup; a point outside every field has none either.
    if (!m_layout) return nullptr;
    const int field = FieldAt(*m_layout, pos.x(), pos.y());
    if (field < 0) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    for (const TPopupEntry& e : FieldPopup(m_form.Context(), *m_layout, m_screen, field)) {
        QAction* a = menu->addAction(e.caption);
        a->setCheckable(true);
        a->setChecked(e.checked);
        a->setData(e.code);
        // Each action carries its own field and code, and its check mark comes from the popup
        // entry's `checked`.
        connect(a, &QAction::triggered, this, [this, field, code = e.code] { Pick(field, code); });
    }
    return menu;
}

void TDisplayPreview::Pick(int field, int code) {
    // Picked is emitted only when RunEdit reports that the edit ran without error.
    if (RunEdit(m_runner, StepName(field, code),
                [&] { PickParameter(m_form, *m_layout, m_screen, field, code); }))
        emit Picked();
}

QString TDisplayPreview::StepName(int field, int code) const {
    const TLayoutRow& l = LayoutRow(*m_layout);
    QString where;
    // `where` is the page caption, if the page is found, plus ", screen n" (1-based) for layouts
    // with several screens. `what` starts as the numeric code and takes the caption of the popup
    // entry with that code; the last match wins.
    if (const TPage* page = m_form.FindPage(QLatin1String(l.page))) where = m_form.Caption(*page);
    if (l.screens > 1) where += BiText(", экран %1", ", screen %1").text(m_form.English()).arg(m_screen + 1);
    QString what = QString::number(code);
    for (const TPopupEntry& e : FieldPopup(m_form.Context(), *m_layout, m_screen, field))
        if (e.code == code) what = e.caption;
    return form::StepName(where, what);
}

void TDisplayPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_image.isNull()) p.drawImage(0, 0, m_image);
}

void TDisplayPreview::showEvent(QShowEvent*) {
    if (m_stale) Redraw();
}

void TDisplayPreview::contextMenuEvent(QContextMenuEvent* e) {
    if (std::unique_ptr<QMenu> menu = PopupAt(e->pos())) menu->exec(e->globalPos());
}

// Calls Redraw on every preview under `root`; the hidden ones are only marked stale.
void RedrawVisiblePreviews(QWidget* root) {
    for (TDisplayPreview* p : root->findChildren<TDisplayPreview*>())
        p->Redraw();
}

} // namespace tc
