// One screen preview of the display pages: drawn in the edited scheme, redrawn only while visible, and
// on layout pages a right-click popup of the parameters the clicked field can show.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "form/display_layouts.h"
#include "ui/editor/edit_runner_ui.h"

class QMenu;

namespace tc::form {
class TSettingsForm;
}

namespace tc {

class TDisplayPreview : public QWidget {
    Q_OBJECT

  public:
    // A screen of a layout page: right-clicks pick parameters for its fields.
    TDisplayPreview(form::TSettingsForm& form, form::TLayout layout, int screen, QWidget* parent = nullptr);
    // A colour-page preview (form::ColourPreview index): no popup.
    TDisplayPreview(form::TSettingsForm& form, int colourPreview, QWidget* parent = nullptr);

    // Draws again now when visible; a hidden preview draws when it is next shown.
    void Redraw();
    const QImage& Image() const { return m_image; }
    bool Stale() const { return m_stale; }

    // The popup a right-click at (x, y) opens, or nullptr where no field is; its actions carry the codes.
    std::unique_ptr<QMenu> PopupAt(const QPoint& pos);
    // Picking an entry: stores the code through the runner (errors shown); emits Picked when stored.
    void Pick(int field, int code);
    void SetEditRunner(TEditRunner runner) { m_runner = std::move(runner); }

  signals:
    void Picked();

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    // The page (and screen) and the parameter's caption, for the undo list.
    QString StepName(int field, int code) const;

    form::TSettingsForm& m_form;
    std::optional<form::TLayout> m_layout;
    int m_screen = 0;
    int m_colourPreview = -1;
    QImage m_image;
    bool m_stale = true;
    TEditRunner m_runner;
};

// Redraws the previews among `root`'s children that are visible; the others wait until shown.
void RedrawVisiblePreviews(QWidget* root);

} // namespace tc
