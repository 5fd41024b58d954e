#include "ui/editor/display_bound_ui.h"

#include <QHeaderView>

#include "form/colour_page.h"
#include "form/hot_menus.h"
#include "ui/editor/colour_grid_ui.h"
#include "ui/editor/hot_menu_grid_ui.h"

namespace tc {

using namespace tc::form;

namespace {

constexpr int kRowHeight = 20;

// Tall enough for every row, so the page and not the grid scrolls.
void FitRows(QTableWidget* t, int rows) {
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(kRowHeight);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int header = t->horizontalHeader()->isHidden() ? 0 : t->horizontalHeader()->sizeHint().height();
    t->setFixedHeight(rows * kRowHeight + header + 2 * t->frameWidth());
    // A table wants to grow; this one has all it needs, and the page keeps the rest below.
    t->setSizePolicy(t->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

// The grid commits its row choice itself, through the runner; the window reloads it like the others.
class TColourGridBound : public TBoundWidget {
  public:
    TColourGridBound(TSettingsForm& form, const TControl& c, QWidget* parent, QObject* owner,
                     const TEditRunner& runner)
        : TBoundWidget(*c.row, owner) {
        m_grid = new TColourGrid(form, c.Name(), parent);
        m_grid->SetEditRunner(runner);
        m_grid->setFocusPolicy(Qt::StrongFocus);
        FitRows(m_grid, int(c.state.items.size()));
        Bind(m_grid, false);
    }

    TValue Value() const override { return TValue::Index(m_grid->currentRow()); }

  protected:
    void LoadState(const TControlState&) override { m_grid->Reload(); }

  private:
    TColourGrid* m_grid;
};

class THotMenuBound : public TBoundWidget {
  public:
    THotMenuBound(TSettingsForm& form, const TControl& c, QWidget* parent, QObject* owner,
                  const TEditRunner& runner)
        : TBoundWidget(*c.row, owner) {
        m_grid = new THotMenuGrid(form, HotMenuList(QLatin1String(c.Name())), parent);
        m_grid->SetEditRunner(runner);
        FitRows(m_grid, HotMenuRows);
        Bind(m_grid, false);
    }

    // The grid's own menu and drag edit it; there is no value to commit from the widget.
    TValue Value() const override { return TValue(); }

  protected:
    void LoadState(const TControlState&) override { m_grid->Reload(); }

  private:
    THotMenuGrid* m_grid;
};

bool IsColourGrid(const char* name) {
    if (qstrcmp(name, "sgPalette") == 0) return true;
    for (const TRoleGrid& g : RoleGrids())
        if (qstrcmp(name, g.grid) == 0) return true;
    return false;
}

} // namespace

TBoundWidget* CreateDisplayBound(TSettingsForm& form, const TControl& c, QWidget* parent, QObject* owner,
                                 const TEditRunner& runner) {
    if (IsColourGrid(c.Name())) return new TColourGridBound(form, c, parent, owner, runner);
    if (HotMenuList(QLatin1String(c.Name())) >= 0) return new THotMenuBound(form, c, parent, owner, runner);
    return nullptr;
}

} // namespace tc
