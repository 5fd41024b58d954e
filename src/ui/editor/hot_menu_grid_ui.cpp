#include "ui/editor/hot_menu_grid_ui.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

#include "catalogues/menu_items.h"
#include "common/language.h"
#include "form/hot_menus.h"
#include "form/settings_form.h"

namespace tc {

using namespace tc::form;

THotMenuGrid::THotMenuGrid(TSettingsForm& form, int list, QWidget* parent)
    : QTableWidget(HotMenuRows, 2, parent), m_form(form), m_list(list) {
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 28);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    Reload();
}

void THotMenuGrid::Reload() {
    const TControl* c = m_form.Find(QLatin1String(HotMenuGrid(m_list)));
    for (int row = 0; row < HotMenuRows; ++row) {
        setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        setItem(row, 1, new QTableWidgetItem(c ? c->state.items.value(row) : QString()));
    }
}

void THotMenuGrid::Run(const std::function<void()>& edit) {
    if (!RunEdit(m_runner, edit)) return;
    Reload();
    emit Changed();
}

std::unique_ptr<QMenu> THotMenuGrid::MenuFor(int row) {
    auto menu = std::make_unique<QMenu>(this);
    const bool en = m_form.English();
    QMenu* insert = menu->addMenu(BiText("Вставить пункт", "Insert item").text(en));
    for (const THotMenuGroup& g : HotMenuInsertGroups(m_form.Context(), m_list)) {
        QMenu* group = insert->addMenu(g.caption);
        for (const TMKMenuItem* item : g.items) {
            QAction* a = group->addAction(item->Caption);
            a->setData(item->Code);
            connect(a, &QAction::triggered, this, [this, row, code = item->Code] {
                Run([&] { HotMenuInsert(m_form, m_list, row, code); });
            });
        }
    }
    connect(menu->addAction(BiText("Удалить пункт", "Delete item").text(en)), &QAction::triggered, this,
            [this, row] { Run([&] { HotMenuDelete(m_form, m_list, row); }); });
    connect(menu->addAction(BiText("Очистить список", "Clear all").text(en)), &QAction::triggered, this,
            [this] { Run([&] { HotMenuClear(m_form, m_list); }); });
    return menu;
}

void THotMenuGrid::Drag(int from, int to) {
    if (from == to || from < 0 || to < 0) return;
    Run([&] { HotMenuDrag(m_form, m_list, from, to); });
}

void THotMenuGrid::contextMenuEvent(QContextMenuEvent* e) {
    const int row = rowAt(e->pos().y());
    if (row < 0) return;
    MenuFor(row)->exec(e->globalPos());
}

void THotMenuGrid::mousePressEvent(QMouseEvent* e) {
    // Only the number column starts a drag.
    const QModelIndex at = indexAt(e->position().toPoint());
    m_dragFrom = e->button() == Qt::LeftButton && at.isValid() && at.column() == 0 ? at.row() : -1;
    QTableWidget::mousePressEvent(e);
}

void THotMenuGrid::mouseReleaseEvent(QMouseEvent* e) {
    const int from = m_dragFrom;
    m_dragFrom = -1;
    QTableWidget::mouseReleaseEvent(e);
    if (from >= 0 && e->button() == Qt::LeftButton) Drag(from, rowAt(e->position().toPoint().y()));
}

} // namespace tc
