// One widget per control of the settings form: built from its row, loaded from its state, read back as a
// value.
#pragma once

#include <QObject>

#include "form/settings_form.h"

class QLabel;
class QWidget;

namespace tc {

// The widget is named after the control. Its caption goes to a buddy label (spin edits, lists, text
// fields) or to the widget itself (check boxes, radio group boxes). Loading raises no commit; the row's
// commit event raises commitRequested.
class TBoundWidget : public QObject {
    Q_OBJECT
  public:
    // A widget of the control's kind with `parent` as its parent widget; owned by `owner`.
    static TBoundWidget* Create(const form::TControl& c, QWidget* parent, QObject* owner);

    const form::TRow& Row() const { return *m_row; }
    const char* Name() const { return m_row->name; }
    QWidget* Widget() const { return m_widget; }
    QLabel* Label() const { return m_label; } // nullptr when the widget carries its caption

    // Shows the state: caption, enabled, limits or items, value; `visible` is the control's own state.
    void Load(const form::TControlState& state, bool visible);
    // What the widget shows now; None while it shows no value and the user has typed nothing.
    virtual form::TValue Value() const = 0;

  signals:
    void commitRequested();

  protected:
    TBoundWidget(const form::TRow& row, QObject* owner) : QObject(owner), m_row(&row) {}
    // Sets the widget (and its buddy label when the caption is not its own).
    void Bind(QWidget* widget, bool ownCaption);
    virtual void LoadCaption(const QString& caption);
    virtual void LoadState(const form::TControlState& state) = 0;
    // The row's commit event happened; ignored while loading.
    void Event() {
        if (!m_loading) emit commitRequested();
    }
    // Commits when the focus leaves `w` for a reason of the user's (not a popup, not another window).
    void CommitOnFocusOut(QWidget* w);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Loading() const { return m_loading; }

  private:
    const form::TRow* m_row;
    QWidget* m_widget = nullptr;
    QLabel* m_label = nullptr;
    bool m_loading = false;
};

// Texts shown as they are: an ampersand is no mnemonic here.
QString Plain(const QString& text);

} // namespace tc
