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
#include <QVBoxLayout>
#include <algorithm>

#include "common/errors.h"
#include "common/language.h"
#include "form/page_tables.h"
#include "model/edit_session.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/editor/bound_widget.h"
#include "ui/editor/page_layout_ui.h"

namespace tc {

using namespace tc::form;

namespace {

const BiText kTitle("Настройки МК", "Device settings");
const BiText kCancel("Отмена", "Cancel");
// The main page that holds the display sub-pages.
constexpr const char* kDisplayPage = "tsDisp";
constexpr int kTabBarSlack = 12; // the page control's frame and the nested one's margins

QTabWidget* NewPageControl(const char* name, QWidget* parent) {
    auto* pc = new QTabWidget(parent);
    pc->setObjectName(QLatin1String(name));
    pc->setUsesScrollButtons(true);
    return pc;
}

void ShowFirstPage(QTabWidget* pc) {
    if (pc->count() > 0) pc->setCurrentIndex(0);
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
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    BuildPages();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcMain);
    layout->addLayout(buttons);

    // Large enough for the largest page and every tab without scrolling, as far as the screen allows.
    ensurePolished();
    QSize want = sizeHint();
    const int chrome = want.width() - pcMain->sizeHint().width();
    for (QTabWidget* pc : {pcMain, pcDisp})
        want.setWidth(std::max(want.width(), pc->tabBar()->sizeHint().width() + chrome + 2 * kTabBarSlack));
    if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
        want = want.boundedTo(screen->availableSize() * 0.95);
    resize(want);
}

TMK_SetParamsDlg::~TMK_SetParamsDlg() {
    // Widgets losing the focus while they go commit nothing.
    m_closed = true;
    for (TBoundWidget* w : std::as_const(m_widgets))
        w->disconnect(this);
}

void TMK_SetParamsDlg::BuildPages() {
    QScopedValueRollback lock(m_lock, true);
    for (const TGroupRow& g : FormGroups()) {
        auto* box = new QGroupBox(Plain(g.caption.text(m_form.English())));
        box->setObjectName(QLatin1String(g.name));
        m_groups.insert(QLatin1String(g.name), box);
    }
    for (const TPage& p : m_form.Pages()) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(p.row->name));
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
            TBoundWidget* w = TBoundWidget::Create(c, page, this);
            m_widgets << w;
            m_byName.insert(QLatin1String(c.Name()), w);
            LoadControl(*w);
            connect(w, &TBoundWidget::commitRequested, this, [this, w] { Commit(*w); });
            QGroupBox* group = c.group ? m_groups.value(QLatin1String(c.group->name)) : nullptr;
            if (group && !entries.isEmpty() && entries.last().group == group) {
                entries.last().widgets << w;
                continue;
            }
            entries << TPageEntry{group, {w}, !group || m_form.GroupVisible(c.group->name)};
        }
        if (!entries.isEmpty()) LayOutPage(page, entries);
    }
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
        if (!page || m_closed) return;
        std::vector<form::TControlState> before;
        for (const form::TControl& c : m_form.Controls())
            before.push_back(c.state);
        m_form.ActivatePage(page->objectName());
        for (size_t i = 0; i < before.size(); ++i) {
            const form::TControl& c = m_form.Controls()[i];
            if (c.state == before[i]) continue;
            if (TBoundWidget* w = m_byName.value(QLatin1String(c.Name()))) LoadControl(*w);
        }
        LoadGroups();
    });
}

TBoundWidget* TMK_SetParamsDlg::Bound(QAnyStringView name) const {
    return m_byName.value(name.toString());
}

void TMK_SetParamsDlg::LoadControl(TBoundWidget& w) {
    const TControl* c = m_form.Find(QLatin1String(w.Name()));
    if (!c) return;
    QScopedValueRollback lock(m_lock, true);
    w.Load(c->state, c->state.shown);
}

void TMK_SetParamsDlg::LoadGroups() {
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        if (it.value()->parent() != this) it.value()->setVisible(m_form.GroupVisible(qPrintable(it.key())));
}

bool TMK_SetParamsDlg::Commit(TBoundWidget& w) {
    if (m_lock || m_closed) return true;
    const TValue value = w.Value();
    if (value.IsNone()) {
        LoadControl(w); // shows no value and none was typed
        return true;
    }
    QStringList changed;
    {
        QScopedValueRollback lock(m_lock, true); // no commits from focus changes while a message shows
        try {
            changed = m_form.Commit(QLatin1String(w.Name()), value);
        } catch (const Error& e) {
            ShowError(e.message());
            LoadControl(w);
            return false;
        }
    }
    LoadControl(w);
    for (const QString& name : std::as_const(changed))
        if (TBoundWidget* other = m_byName.value(name)) LoadControl(*other);
    LoadGroups();
    return true;
}

void TMK_SetParamsDlg::done(int result) {
    // OK keeps what is shown: the control the focus is still in (OK by Enter or by its shortcut) commits
    // first, and an error there keeps the dialog open.
    if (result == Accepted && !m_closed) {
        for (TBoundWidget* w : std::as_const(m_widgets)) {
            QWidget* focus = focusWidget();
            if (w->Row().commit != TCommit::OnExit || !focus) continue;
            if (w->Widget() != focus && !w->Widget()->isAncestorOf(focus)) continue;
            if (!Commit(*w)) return;
        }
    }
    m_closed = true;
    QDialog::done(result);
}

bool RunSetParamsDlg(TEditSession& session, QWidget* parent) {
    TSettingsForm form(session);
    TMK_SetParamsDlg dlg(form, parent);
    if (dlg.exec() != QDialog::Accepted) {
        form.Cancel();
        return false;
    }
    form.Ok();
    return true;
}

} // namespace tc
