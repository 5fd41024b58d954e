// The settings editor without a window: opens on an edit session, shows, checks and commits every control.
#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/errors.h"
#include "form/form_rows.h"

namespace tc {
class TEditSession;
}

namespace tc::form {

// Where a control stands now: what the window shows for it.
struct TControlState {
    bool shown = true; // its own visibility; see TSettingsForm::Visible for the group box
    bool enabled = true;
    QString caption;
    QStringList items;
    QList<int> disabledItems;
    TLimits limits;
    TValue value;
    QList<int> keys;         // a grid's row identifiers, one per item
    QVariantList cells;      // a grid's value, one entry per row (see form_grid.h)
    QList<QStringList> rows; // a table's data rows as shown
    bool operator==(const TControlState&) const = default;
};

struct TControl {
    const TRow* row;
    const TPageRow* page;
    const TGroupRow* group; // nullptr when the control sits on the page itself
    TControlState state;

    const char* Name() const { return row->name; }
};

struct TPage {
    const TPageRow* row;
    bool visible;
};

// A value the control as shown does not take (unknown name, hidden or disabled, out of range, no such
// item); nothing was changed.
class TRefused : public Error {
  public:
    using Error::Error;
};

class TSettingsForm {
  public:
    // Runs the opening sequence on the session's blocks, in the language in force now. Radio groups
    // and click check boxes commit while loading, as the window does.
    explicit TSettingsForm(TEditSession& session);
    TSettingsForm(const TSettingsForm&) = delete;
    TSettingsForm& operator=(const TSettingsForm&) = delete;

    bool English() const { return m_ctx.english; }
    // pcMain's pages, then pcDisp's.
    const std::vector<TPage>& Pages() const { return m_pages; }
    const TPage* FindPage(QAnyStringView name) const;
    QString Caption(const TPage& page) const;
    // Every bound control, page by page in table order.
    const std::vector<TControl>& Controls() const { return m_controls; }
    const TControl* Find(QAnyStringView name) const;
    // Its own state together with the group box that holds it, whatever its page.
    bool Visible(const TControl& c) const;
    bool GroupVisible(const char* group) const;
    QString GroupCaption(const char* group) const;

    // Checks the value against the control as shown (TRefused), then commits it through the control's own
    // path. A value its field cannot hold throws RangeError "Range check error" and changes nothing.
    // Returns the other controls whose state the commit changed.
    QStringList Commit(QAnyStringView name, const TValue& value);

    // The page the user is on; pcMain's first page when the dialog opens. Going to a page runs what the
    // page does on becoming active (a grid rebuilt from the settings, say); unknown names are refused.
    void ActivatePage(QAnyStringView name);
    const TPageRow* ActivePage() const { return m_active; }

    // Everything a commit or an edit can change: the blocks, the protocol entry, every control's and group
    // box's state. The active page is the user's place, not part of it.
    struct TState {
        TBlocks blocks;
        int prot = -1;
        std::vector<TControlState> controls;
        std::vector<bool> groups;
    };
    TState State() const;
    // Puts the form back as it stood (undo and redo); nothing runs but the copy.
    void Restore(const TState& state);

    // OK stores the blocks through the session; Cancel leaves them to the session to restore.
    void Ok();
    void Cancel();

    // Raised while the display previews and the controls that follow them are reloaded: a control event
    // that reload causes is not the user's, and Commit ignores it.
    class TRefreshGuard {
      public:
        explicit TRefreshGuard(TSettingsForm& form) : m_form(form), m_was(form.m_refreshing) {
            form.m_refreshing = true;
        }
        ~TRefreshGuard() { m_form.m_refreshing = m_was; }
        TRefreshGuard(const TRefreshGuard&) = delete;
        TRefreshGuard& operator=(const TRefreshGuard&) = delete;

      private:
        TSettingsForm& m_form;
        bool m_was;
    };
    bool Refreshing() const { return m_refreshing; }

    // For the page rules.
    const TFormContext& Context() const { return m_ctx; }
    TBlocks& Blocks() { return m_blocks; }
    TEditSession& Session() { return m_session; }
    const TEditSession& Session() const { return m_session; }
    // Loads the control's value again (radio groups and click check boxes commit, as on opening).
    void Reload(TControl& c) { LoadValue(c); }
    TControl& Control(const char* name);
    // The control's commit path without the checks a user's value goes through.
    void Store(TControl& c, const TValue& value);
    // Re-applies the row's visibility, enablement, caption and limits.
    void Reevaluate(TControl& c);
    void ReevaluatePage(const char* page);
    // Makes entry `index` current and clears the eight sub-type bytes.
    void ChangeProtocol(int index);
    // Copies the protocol number, re-applies every rule and reloads the lists built from the entry.
    void LoadProtocolPage();
    // Shows the stored value again, as loading the page does (radio groups commit).
    void ReloadValue(TControl& c) { LoadValue(c); }
    // Clamps the shown value into the new limits, as a spin edit does; nothing is committed.
    void SetLimits(TControl& c, const TLimits& limits);

  private:
    void Refresh();
    void LoadValue(TControl& c);
    QString FixedCaption(const TControl& c) const;
    size_t IndexOf(QAnyStringView name) const; // m_controls.size() when there is none
    TValue Checked(const TControl& c, const TValue& value) const;

    TEditSession& m_session;
    TBlocks& m_blocks;
    TFormContext m_ctx;
    std::vector<TPage> m_pages;
    std::vector<std::pair<const TGroupRow*, bool>> m_groups;
    std::vector<TControl> m_controls;
    const TPageRow* m_active = nullptr;
    bool m_refreshing = false;
};

} // namespace tc::form
