/*
 * The device settings dialog: one tab page per form page, filled with bound widgets, with every
 * change routed through the form and recorded in the edit history. Three paths change the form:
 * Commit for one widget's value, RunEdit for edit callbacks from grids and display pages, and
 * Restore for undo and redo. Each path takes a Snapshot first and afterwards reloads the affected
 * controls, group visibility and previews. m_lock is held while the form changes or widgets load,
 * so signals raised meanwhile start no other commit, and m_closed stops all of it once the dialog
 * is closing. RunSetParamsDlg calls the form's Ok on accept and Cancel otherwise.
 */
#include "ui/editor/set_params_dlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/errors.h"
#include "common/language.h"
#include "form/colour_page.h"
#include "form/page_tables.h"
#include "form/step_names.h"
#include "model/edit_session.h"
#include "preview/colours.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/bound_widget.h"
#include "ui/editor/compare_dlg.h"
#include "ui/editor/display_bound_ui.h"
#include "ui/editor/display_pages_ui.h"
#include "ui/editor/display_preview_ui.h"
#include "ui/editor/edit_history_ui.h"
#include "ui/editor/page_layout_ui.h"
#include "ui/editor/setting_file_buttons_ui.h"
#include "ui/editor/sheet_export_ui.h"

namespace tc {

using namespace tc::form;

namespace {

const BiText kTitle("Настройки МК", "Device settings");
const BiText kCancel("Отмена", "Cancel");
const BiText kCompare("Сравнить с файлом…", "Compare with file…");
const BiText kHistory("История", "History");
const BiText kOpened("Настройки при открытии", "Settings as opened");
constexpr int kUndoListWidth = 300;
// The main page that holds the display sub-pages.
constexpr const char* kDisplayPage = "tsDisp";
// This slack is added twice to the tab bar's width when the dialog sizes itself.
constexpr int kTabBarSlack = 12; // the page control's frame and the nested one's margins

QTabWidget* NewPageControl(const char* name, QWidget* parent) {
    auto* pc = new QTabWidget(parent);
    pc->setObjectName(QLatin1String(name));
    // Scroll buttons keep tabs that do not fit still reachable.
    pc->setUsesScrollButtons(true);
    return pc;
}

void ShowFirstPage(QTabWidget* pc) {
    if (pc->count() > 0) pc->setCurrentIndex(0);
}

QByteArray Colours(const TBlocks& blocks) {
    // These are the 2 * ColourSchemeSize bytes from scheme 0's offset in the colour block;
    // RefreshDisplay compares them before and after a change to decide whether the colour grids
    // reload.
    return blocks[ColourSchemeBlock].mid(ColourSchemeOffset(0), 2 * ColourSchemeSize);
}

} // namespace

TMK_SetParamsDlg::TMK_SetParamsDlg(TSettingsForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
    setObjectName(QStringLiteral("MK_SetParamsDlg"));
    const bool en = m_form.English();
    setWindowTitle(kTitle.text(en));

    pcMain = NewPageControl("pcMain", this);
    pcDisp = NewPageControl("pcDisp", nullptr);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(kCancel.text(en), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // accept reaches the overridden done(Accepted), which commits the focused control first.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The button says what it does: no question, unlike closing the window.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(Rejected); });
    // The button's lambda asks for m_sheetExport each time it is used, so after SetSheetExport
    // replaces the object, the button uses the new one.
    m_sheetExport = std::make_unique<TSheetExport>(this);
    bPrintSheet = CreateSheetButton(
        m_form, [this]() -> TSheetExport& { return *m_sheetExport; }, this);

    // BuildHistory must come first: it creates m_history, which every commit records into, and the
    // Undo, Redo and History buttons and the undo list used by the layouts below.
    BuildHistory();
    BuildPages();
    m_history->TakeShortcutsFrom(this);

    auto* compare = new QPushButton(kCompare.text(en), this);
    compare->setObjectName(QStringLiteral("bCompareFile"));
    connect(compare, &QPushButton::clicked, this, [this] { TCompareDlg::CompareWithFile(*this); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(UndoBtn);
    buttons->addWidget(RedoBtn);
    buttons->addWidget(HistoryBtn);
    buttons->addWidget(compare);
    buttons->addWidget(bPrintSheet);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* pages = new QHBoxLayout;
    pages->addWidget(pcMain);
    pages->addWidget(UndoList);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages);
    layout->addLayout(buttons);

    // Large enough for the largest page and every tab without scrolling, as far as the screen allows.
    ensurePolished();
    QSize want = sizeHint();
    // chrome is the dialog's width beyond the main page control. With a 900 px tab bar and 340 px
    // of chrome, the width becomes at least 900 + 340 + 24 = 1264 px.
    const int chrome = want.width() - pcMain->sizeHint().width();
    for (QTabWidget* pc : {pcMain, pcDisp})
        want.setWidth(std::max(want.width(), pc->tabBar()->sizeHint().width() + chrome + 2 * kTabBarSlack));
    // The parent's screen is used when there is a parent, otherwise the primary screen; the size
    // is capped at 95% of its available area in both directions.
    if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
        want = want.boundedTo(screen->availableSize() * 0.95);
    resize(want);
}

TMK_SetParamsDlg::~TMK_SetParamsDlg() {
    // Widgets losing the focus while they go commit nothing.
    m_closed = true;
    for (TBoundWidget* w : std::as_const(m_widgets))
        w->disconnect(this);
    // The history's stack signals as it empties, and this dialog's own part is gone by the time QObject
    // deletes the children: nothing of it may reach this dialog any more.
    m_history->Stack()->disconnect(this);
    m_history->disconnect(this);
    // The history is deleted here, while the dialog's members still exist, rather than later among
    // the QObject children; m_history is left null.
    delete std::exchange(m_history, nullptr);
}

void TMK_SetParamsDlg::BuildHistory() {
    const bool en = m_form.English();
    m_history = new TEditHistory(
        m_form, [this](const TSettingsForm::TState& s) { Restore(s); }, this);
    addAction(m_history->UndoAction());
    addAction(m_history->RedoAction());
    // Before the history steps, the control that has the focus commits, so a value that was typed
    // but not yet committed becomes a step of its own.
    connect(m_history, &TEditHistory::aboutToStep, this, [this] { CommitFocused(); });
    // Each button mirrors its action's enabled state and tooltip. autoDefault is off so that Enter
    // keeps going to OK.
    auto button = [this](QAction* action, const char* name) {
        auto* b = new QPushButton(action->text(), this);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(action->isEnabled());
        b->setAutoDefault(false);
        connect(action, &QAction::changed, b, [b, action] {
            b->setEnabled(action->isEnabled());
            b->setToolTip(action->toolTip());
        });
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        return b;
    };
    UndoBtn = button(m_history->UndoAction(), "UndoBtn");
    RedoBtn = button(m_history->RedoAction(), "RedoBtn");
    HistoryBtn = new QPushButton(kHistory.text(en), this);
    HistoryBtn->setObjectName(QStringLiteral("HistoryBtn"));
    HistoryBtn->setCheckable(true);
    HistoryBtn->setAutoDefault(false);
    UndoList = new QUndoView(m_history->Stack(), this);
    UndoList->setObjectName(QStringLiteral("UndoList"));
    // The undo list's empty entry stands for the settings as they were when the dialog opened; the
    // list stays hidden until HistoryBtn is checked.
    UndoList->setEmptyLabel(kOpened.text(en));
    UndoList->setFixedWidth(kUndoListWidth);
    UndoList->setTextElideMode(Qt::ElideMiddle);
    UndoList->hide();
    connect(HistoryBtn, &QPushButton::toggled, this, [this](bool on) { ShowHistory(on); });
    connect(m_history->Stack(), &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
}

void TMK_SetParamsDlg::ShowHistory(bool shown) {
    // Showing or hiding twice in a row changes nothing, so m_historyWidth is never added to or
    // given back more than once.
    if (UndoList->isVisibleTo(this) == shown) return;
    // The list takes its width beside the pages, as far as the screen allows, and gives back what it took.
    UndoList->setVisible(shown);
    if (!shown) {
        resize(width() - std::exchange(m_historyWidth, 0), height());
        return;
    }
    int want = width() + UndoList->width() + layout()->spacing();
    // The dialog never shrinks here and never grows past the screen width. From 900 px with a 300
    // px list, 6 px spacing and an 1100 px screen, want is 1206, capped to 1100; m_historyWidth is
    // 200, and hiding returns the dialog to 900.
    if (const QScreen* s = screen()) want = std::max(width(), std::min(want, s->availableSize().width()));
    m_historyWidth = want - width();
    resize(want, height());
}

void TMK_SetParamsDlg::UpdateTitle() {
    // The toolkit's "[*]" mark would stay in windowTitle(); the star is added by hand.
    const QString title = kTitle.text(m_form.English());
    setWindowTitle(m_history->Modified() ? title + QStringLiteral(" *") : title);
}

void TMK_SetParamsDlg::Restore(const TSettingsForm::TState& state) {
    // The form is restored under m_lock, so widget signals during the restore commit nothing; then
    // only the controls that differ from `before` are reloaded.
    const TSnapshot before = Snapshot();
    {
        QScopedValueRollback lock(m_lock, true);
        m_form.Restore(state);
    }
    ShowChanges(before);
}

void TMK_SetParamsDlg::BuildPages() {
    // All of page building runs under m_lock, so loading the new widgets commits nothing.
    QScopedValueRollback lock(m_lock, true);
    const TEditRunner runner = [this](const QString& step, const std::function<void()>& edit) {
        return RunEdit(step, edit);
    };
    const TDisplayPageHost host{&m_form, runner,
                                [this](const char* name) { return Bound(QLatin1String(name)); },
                                [this] { InitializeColours(); }};
    // One group box is created per form group, kept by name and placed later by the page that lays
    // out that group's controls.
    for (const TGroupRow& g : FormGroups()) {
        auto* box = new QGroupBox(Plain(g.caption.text(m_form.English())));
        box->setObjectName(QLatin1String(g.name));
        m_groups.insert(QLatin1String(g.name), box);
    }
    for (const TPage& p : m_form.Pages()) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(p.row->name));
        // Pages whose page control is "pcDisp" go to the nested control; the page named
        // kDisplayPage holds pcDisp itself instead of controls.
        QTabWidget* pc = qstrcmp(p.row->pageControl, "pcDisp") == 0 ? pcDisp : pcMain;
        pc->addTab(page, Plain(m_form.Caption(p)));
        if (qstrcmp(p.row->name, kDisplayPage) == 0) {
            auto* v = new QVBoxLayout(page);
            v->setContentsMargins(4, 4, 4, 4);
            v->addWidget(pcDisp);
            continue;
        }
        QList<TPageEntry> entries;
        for (const TControl& c : m_form.Controls()) {
            if (c.page != p.row) continue;
            // A display-specific widget is used when one exists, otherwise the generic one. Each
            // widget is registered by control name, loaded at once, and its commitRequested is
            // routed to Commit.
            TBoundWidget* w = CreateDisplayBound(m_form, c, page, this, runner);
            if (!w) w = TBoundWidget::Create(c, page, this);
            m_widgets << w;
            m_byName.insert(QLatin1String(c.Name()), w);
            LoadControl(*w);
            connect(w, &TBoundWidget::commitRequested, this, [this, w] { Commit(*w); });
            QGroupBox* group = c.group ? m_groups.value(QLatin1String(c.group->name)) : nullptr;
            // Consecutive controls of one group share an entry. A group interrupted by another
            // control starts a new entry with the same box, and an entry of a hidden group is
            // marked not visible, so it counts no lines.
            if (group && !entries.isEmpty() && entries.last().group == group) {
                entries.last().widgets << w;
                continue;
            }
            entries << TPageEntry{group, {w}, !group || m_form.GroupVisible(c.group->name)};
        }
        // Display pages lay themselves out; other pages get the column layout with the
        // setting-file buttons as a footer, and a page with no controls is left empty.
        if (LayOutDisplayPage(page, entries, host)) continue;
        if (!entries.isEmpty())
            LayOutPage(page, entries, CreateSettingFileButtons(p.row->name, m_form, runner));
    }
    // Previews are collected once, after every page exists.
    m_previews = findChildren<TDisplayPreview*>();
    // A hidden page leaves the tab bar and stays with its page control, so its controls keep working.
    for (const TPage& p : m_form.Pages()) {
        if (p.visible) continue;
        auto* page = findChild<QWidget*>(QLatin1String(p.row->name));
        QTabWidget* pc = qstrcmp(p.row->pageControl, "pcDisp") == 0 ? pcDisp : pcMain;
        pc->removeTab(pc->indexOf(page));
        page->setParent(pc);
        page->hide();
    }
    // Group boxes no page placed stay with the dialog, hidden.
    for (QGroupBox* box : std::as_const(m_groups))
        if (!box->parent()) box->setParent(this);
    LoadGroups();
    ShowFirstPage(pcMain);
    ShowFirstPage(pcDisp);
    // Some pages rebuild themselves each time they become the active page (and forget it on leaving).
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) {
        const QWidget* page = pcMain->widget(index);
        // m_closed stops tab changes during teardown from reaching the form.
        if (!page || m_closed) return;
        const TSnapshot before = Snapshot();
        // Activating a page may change control states, so the snapshot taken before it decides
        // which widgets reload.
        m_form.ActivatePage(page->objectName());
        ShowChanges(before);
    });
}

TMK_SetParamsDlg::TSnapshot TMK_SetParamsDlg::Snapshot() const {
    // A snapshot holds the form state and the edited colour scheme's index, which is everything
    // ShowChanges and RefreshDisplay compare against.
    return {m_form.State(), EditedScheme(m_form)};
}

void TMK_SetParamsDlg::ShowChanges(const TSnapshot& before) {
    const std::vector<TControlState>& states = before.form.controls;
    // The comparison is by index and relies on the form's control list having the same order and
    // size as in the snapshot; only the controls whose state differs are reloaded.
    for (size_t i = 0; i < states.size(); ++i) {
        const TControl& c = m_form.Controls()[i];
        if (c.state == states[i]) continue;
        if (TBoundWidget* w = m_byName.value(QLatin1String(c.Name()))) LoadControl(*w);
    }
    LoadGroups();
    RefreshDisplay(before.form.blocks, before.scheme);
}

bool TMK_SetParamsDlg::RunEdit(const QString& step, const std::function<void()>& edit) {
    // Refused while locked or closing, so an edit started from a signal during another edit
    // returns false and changes nothing.
    if (m_lock || m_closed) return false;
    const TSnapshot before = Snapshot();
    bool ran = false;
    {
        QScopedValueRollback lock(m_lock, true);
        ran = RunShowingErrors(edit);
    }
    ShowChanges(before);
    // Even a failed edit is a step when it left something changed: undo is the way back.
    m_history->Record(step, before.form);
    return ran;
}

void TMK_SetParamsDlg::RefreshDisplay(const TBlocks& before, int schemeBefore) {
    const TBlocks& now = *m_form.Context().blocks;
    const int scheme = EditedScheme(m_form);
    // When neither the blocks nor the scheme index changed, nothing is redrawn.
    if (now == before && scheme == schemeBefore) return;
    TSettingsForm::TRefreshGuard guard(m_form);
    QScopedValueRollback lock(m_lock, true);
    for (TDisplayPreview* p : std::as_const(m_previews))
        p->Redraw();
    // The colour grids reload only when the scheme index or the colour bytes changed; a change
    // elsewhere in the blocks only redraws the previews.
    if (scheme == schemeBefore && Colours(now) == Colours(before)) return;
    for (const char* grid : {"sgPalette", "sgDigit", "sgMenu", "sgGraph", "sgArrow"})
        if (TBoundWidget* w = Bound(QLatin1String(grid))) LoadControl(*w);
}

void TMK_SetParamsDlg::InitializeColours() {
    if (m_lock || m_closed) return;
    // The question is asked before anything changes; the step takes the button's text as its name,
    // or an empty name when no such button exists.
    if (!AskYesNo(InitializeColoursQuestion(m_form.English()))) return;
    const auto* button = findChild<QPushButton*>(QStringLiteral("bPaletteInit"));
    RunEdit(button ? button->text() : QString(), [this] { InitializeColourSchemes(m_form); });
}

void TMK_SetParamsDlg::SetSheetExport(std::unique_ptr<TSheetExport> sheetExport) {
    m_sheetExport = std::move(sheetExport);
}

TBoundWidget* TMK_SetParamsDlg::Bound(QAnyStringView name) const {
    // Gives null when no widget was made for that control name.
    return m_byName.value(name.toString());
}

void TMK_SetParamsDlg::LoadControl(TBoundWidget& w) {
    const TControl* c = m_form.Find(QLatin1String(w.Name()));
    if (!c) return;
    // Loading runs under m_lock so the signals that setting values raise commit nothing.
    QScopedValueRollback lock(m_lock, true);
    w.Load(c->state, c->state.shown);
}

void TMK_SetParamsDlg::LoadGroups() {
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (it.value()->parent() != this) it.value()->setVisible(m_form.GroupVisible(qPrintable(it.key())));
}

bool TMK_SetParamsDlg::Commit(TBoundWidget& w) {
    // Returns false only when the form rejects the value; a locked or closing dialog, or an empty
    // value, counts as success and records nothing.
    if (m_lock || m_closed) return true;
    const TValue value = w.Value();
    if (value.IsNone()) {
        LoadControl(w); // shows no value and none was typed
        return true;
    }
    QStringList changed;
    const TSnapshot before = Snapshot();
    {
        QScopedValueRollback lock(m_lock, true); // no commits from focus changes while a message shows
        try {
            changed = m_form.Commit(QLatin1String(w.Name()), value);
        } catch (const Error& e) {
            ShowError(e.message());
            // On error the widget is reloaded with the form's current value, and no history step
            // is recorded.
            LoadControl(w);
            return false;
        }
    }
    LoadControl(w);
    // Besides the widget itself, every control the form reports as changed by the commit is
    // reloaded.
    for (const QString& name : std::as_const(changed))
        if (TBoundWidget* other = m_byName.value(name)) LoadControl(*other);
    LoadGroups();
    RefreshDisplay(before.form.blocks, before.scheme);
    if (const TControl* c = m_form.Find(QLatin1String(w.Name())))
        m_history->Record(StepName(m_form, *c, c->state.value), before.form);
    return true;
}

bool TMK_SetParamsDlg::CommitFocused() {
    QWidget* focus = focusWidget();
    if (!focus) return true;
    for (TBoundWidget* w : std::as_const(m_widgets)) {
        // Only widgets that commit on exit are considered. The focus counts when it is on the
        // widget or anywhere inside it, and the first match decides the result.
        if (w->Row().commit != TCommit::OnExit) continue;
        if (w->Widget() == focus || w->Widget()->isAncestorOf(focus)) return Commit(*w);
    }
    return true;
}

void TMK_SetParamsDlg::done(int result) {
    // OK keeps what is shown: the control the focus is still in (OK by Enter or by its shortcut) commits
    // first, and an error there keeps the dialog open.
    if (result == Accepted && !m_closed && !CommitFocused()) return;
    // m_closed is set before QDialog::done, so focus changes while the dialog closes commit
    // nothing.
    m_closed = true;
    QDialog::done(result);
}

void TMK_SetParamsDlg::reject() {
    // Esc and the window's close button: steps to lose are asked about first.
    if (!m_closed && m_history->Modified()) {
        // The AskOnClose hook, when set, replaces the built-in question; Keep goes through
        // done(Accepted), so the focused control commits as with OK.
        const TCloseAnswer answer = AskOnClose ? AskOnClose() : AskCloseQuestion(m_form.English(), this);
        if (answer == TCloseAnswer::Stay) return;
        if (answer == TCloseAnswer::Keep) {
            done(Accepted);
            return;
        }
    }
    done(Rejected);
}

bool RunSetParamsDlg(TEditSession& session, QWidget* parent) {
    TSettingsForm form(session);
    // The dialog is declared after the form, so it is destroyed first, after form.Ok or
    // form.Cancel has already run.
    TMK_SetParamsDlg dlg(form, parent);
    if (dlg.exec() != QDialog::Accepted) {
        form.Cancel();
        return false;
    }
    form.Ok();
    return true;
}

} // namespace tc
