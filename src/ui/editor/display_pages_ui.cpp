/*
 * Lays out the display sub-pages by the page's object name. A page named by a layout row gets its
 * help text over its screen previews, split into tabs when the layout has more screens than
 * ScreensPerSubPage allows; when it has entries, their boxes sit beside it. "tsColor" gets the
 * scheme, palette and RGB column beside the colour previews and role grids, and "tsHotMenu" gets
 * its help over one grid column per hot-menu list. Widgets come from host.bound by control name
 * and previews edit through host.runner. Each page's content goes into a scroll with PutInScroll,
 * and any other page name returns false so the caller lays it out as a plain page.
 */
#include "ui/editor/display_pages_ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/language.h"
#include "form/colour_page.h"
#include "form/display_layouts.h"
#include "form/hot_menus.h"
#include "form/settings_form.h"
#include "ui/editor/bound_widget.h"
#include "ui/editor/display_preview_ui.h"

namespace tc {

using namespace tc::form;

namespace {

// Spacing between previews and between grid columns; the two halves of the colour page are twice
// this apart.
constexpr int kPreviewGap = 12;
// The least width of the help label on a layout page that has boxes; a wider layout screen widens
// it.
constexpr int kScreenWidth = 320;

// How many screens one sub-page of a layout page shows; the rest share one page.
int ScreensPerSubPage(TLayout layout) {
    // X4, Graph and Arrows show three screens per tab and X7 shows two. Every other layout returns
    // its full screen count, so LayoutScreens puts all of its screens in one row without tabs.
    switch (layout) {
    case TLayout::X4:
    case TLayout::Graph:
    case TLayout::Arrows:
        return 3;
    case TLayout::X7:
        return 2;
    default:
        return LayoutRow(layout).screens;
    }
}

// "Дисплеи 1 .. 3", "Дисплеи 7, 8".
QString SubPageCaption(int first, int last, bool english) {
    const QString word = english ? QStringLiteral("Displays") : QStringLiteral("Дисплеи");
    // Screen numbers in the caption are 1-based. A range of exactly two screens is joined by a
    // comma, and a longer one by " .. ".
    const QString sep = last == first + 1 ? QStringLiteral(", ") : QStringLiteral(" .. ");
    return QStringLiteral("%1 %2%3%4").arg(word).arg(first + 1).arg(sep).arg(last + 1);
}

// Help texts come with Windows line breaks; a label wants plain ones.
QLabel* HelpLabel(const QString& text, QWidget* parent) {
    QString t = text;
    // "\r\n" is replaced first and "\n\r" after, so either pairing becomes one "\n"; a lone "\r"
    // is left as it is.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    auto* label = new QLabel(t, parent);
    // Every help label gets the same object name, "lHelp".
    label->setObjectName(QStringLiteral("lHelp"));
    label->setWordWrap(true);
    return label;
}

// Installs the layout on `content` with 10 px margins and 8 px spacing; the page builders add
// their rows to it.
QVBoxLayout* PageBox(QWidget* content) {
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(8);
    return v;
}

// The object name is the layout key, "Preview" and the zero-based screen index. The runner is what
// carries a popup pick into the dialog's undo list.
TDisplayPreview* LayoutScreen(const TDisplayPageHost& host, TLayout layout, int screen, QWidget* parent) {
    auto* p = new TDisplayPreview(*host.form, layout, screen, parent);
    p->setObjectName(QStringLiteral("%1Preview%2").arg(QLatin1String(LayoutRow(layout).key)).arg(screen));
    p->SetEditRunner(host.runner);
    return p;
}

// Screens first .. last side by side, each under its number.
QWidget* ScreenRow(const TDisplayPageHost& host, TLayout layout, int first, int last) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(6, 6, 6, 6);
    h->setSpacing(kPreviewGap);
    for (int s = first; s <= last; ++s) {
        auto* v = new QVBoxLayout;
        v->setSpacing(2);
        // The "#n" label is shown only when the layout has more than one screen. It is 1-based,
        // while the preview's object name uses the zero-based index.
        if (LayoutRow(layout).screens > 1) v->addWidget(new QLabel(QStringLiteral("#%1").arg(s + 1), row));
        v->addWidget(LayoutScreen(host, layout, s, row));
        h->addLayout(v);
    }
    // The trailing stretch keeps the previews packed to the left.
    h->addStretch();
    return row;
}

// The previews of a layout: in sub-pages where the layout has more screens than fit side by side.
QWidget* LayoutScreens(const TDisplayPageHost& host, TLayout layout, const QString& pageName) {
    const int screens = LayoutRow(layout).screens, per = ScreensPerSubPage(layout);
    // When every screen fits in one sub-page, the result is a plain row with no tab widget.
    if (per >= screens) return ScreenRow(host, layout, 0, screens - 1);
    auto* tabs = new QTabWidget;
    // The tab widget's name is "pc" followed by the page name without its first two characters; a
    // page "tsX1" would give "pcX1".
    tabs->setObjectName(QStringLiteral("pc") + pageName.mid(2));
    tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // the screens' height, no more
    for (int first = 0; first < screens; first += per) {
        // For example, with 8 screens and 3 per sub-page, `first` runs 0, 3, 6 and `last` is 2, 5,
        // 7. The tabs are then captioned "1 .. 3", "4 .. 6" and "7, 8".
        const int last = std::min(first + per, screens) - 1;
        tabs->addTab(ScreenRow(host, layout, first, last), SubPageCaption(first, last, host.form->English()));
    }
    return tabs;
}

// Linear search over Layouts(). It returns nullptr for a page with no layout row, so
// LayOutDisplayPage goes on to its other cases.
const TLayoutRow* LayoutOfPage(const QString& page) {
    for (const TLayoutRow& l : Layouts())
        if (page == QLatin1String(l.page)) return &l;
    return nullptr;
}

// A layout page: its help text over its screens; the x1 page has its show boxes beside them.
void LayOutScreensPage(QWidget* page, const TLayoutRow& l, const QList<TPageEntry>& entries,
                       const TDisplayPageHost& host) {
    auto* content = new QWidget;
    QVBoxLayout* v = PageBox(content);
    QLabel* help = HelpLabel(LayoutHelp(l.layout, host.form->English()), content);
    QWidget* screens = LayoutScreens(host, l.layout, page->objectName());
    // A layout page without entries: help text over the screens, with a stretch that keeps both at
    // the top.
    if (entries.isEmpty()) {
        v->addWidget(help);
        v->addWidget(screens);
        v->addStretch();
        PutInScroll(page, content);
        return;
    }
    // The x1 page: help and screen on the left, the list of boxes beside them.
    auto* left = new QVBoxLayout;
    // Fixing the width makes the help text wrap within the column above the screens instead of
    // widening it.
    help->setFixedWidth(std::max(kScreenWidth, l.width));
    left->addWidget(help);
    left->addWidget(screens);
    left->addStretch();
    // The entries are laid out by LayOutPage as a plain page. A stretch factor of 1 gives the
    // boxes all the width the left column does not take.
    auto* boxes = new QWidget(content);
    boxes->setObjectName(page->objectName() + QLatin1String("Boxes"));
    LayOutPage(boxes, entries);
    auto* h = new QHBoxLayout;
    h->addLayout(left);
    h->addWidget(boxes, 1);
    v->addLayout(h, 1);
    PutInScroll(page, content);
}

// The colour page's previews: "Цифровые дисплеи" with its three pairs, the menu, the graph, the two arrow
// screens (ColourPreview indexes).
QWidget* ColourPreviews(const TDisplayPageHost& host) {
    // `pair` builds one row of colour previews for the given ColourPreview indexes, each named
    // "colourPreview<i>". These previews have no layout, so they open no popup.
    const bool en = host.form->English();
    auto pair = [&](std::initializer_list<int> indexes) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(6, 6, 6, 6);
        h->setSpacing(kPreviewGap);
        for (int i : indexes) {
            auto* p = new TDisplayPreview(*host.form, i, w);
            p->setObjectName(QStringLiteral("colourPreview%1").arg(i));
            h->addWidget(p);
        }
        h->addStretch();
        return w;
    };
    // Indexes 0..5 go into the three digital tabs, and the outer tabs add 6, 7, 8 and 9, so each
    // of the ten indexes appears exactly once.
    auto* digital = new QTabWidget;
    digital->setObjectName(QStringLiteral("pcColorDigital"));
    digital->addTab(pair({0, 1}), QStringLiteral("x1,  x7"));
    digital->addTab(pair({2, 3}), QStringLiteral("x4, x9"));
    digital->addTab(pair({4, 5}), QStringLiteral("x6, x3"));
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pcColorPreview"));
    // A fixed vertical policy keeps both tab widgets at the previews' height, leaving the role
    // grids directly below.
    tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    digital->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tabs->addTab(digital, BiText("Цифровые дисплеи", "Digital displays").text(en));
    tabs->addTab(pair({6}), BiText("Меню", "Menu").text(en));
    tabs->addTab(pair({7}), BiText("Графики", "Graphics").text(en));
    tabs->addTab(pair({8, 9}), BiText("Стрелочный дисплей", "Arrow display").text(en));
    return tabs;
}

// A grid under its caption, with an optional line under it.
QVBoxLayout* GridColumn(TBoundWidget* grid) {
    auto* v = new QVBoxLayout;
    v->setSpacing(3);
    // A bound widget may have no label; then the column holds only the widget.
    if (grid->Label()) v->addWidget(grid->Label());
    v->addWidget(grid->Widget());
    return v;
}

// Caption and field on one line.
QHBoxLayout* FieldLine(TBoundWidget* w) {
    auto* h = new QHBoxLayout;
    if (w->Label()) h->addWidget(w->Label());
    h->addWidget(w->Widget());
    h->addStretch();
    return h;
}

void LayOutColourPage(QWidget* page, const TDisplayPageHost& host) {
    const bool en = host.form->English();
    auto* content = new QWidget;
    QVBoxLayout* v = PageBox(content);

    // Left: the scheme, the palette with its components and "Initialize all"; right: the previews.
    auto* left = new QVBoxLayout;
    // Left column, top to bottom: the scheme selector, the palette grid, the R, G and B fields,
    // the "Initialize all" button and a stretch.
    left->addWidget(host.bound("rgCurrColorSchemeNum")->Widget());
    left->addLayout(GridColumn(host.bound("sgPalette")));
    auto* rgb = new QGridLayout;
    int row = 0;
    // The three components take grid rows 0 to 2, with the label in column 0 and the field in
    // column 1.
    for (const char* name : {"seR", "seG", "seB"}) {
        TBoundWidget* w = host.bound(name);
        rgb->addWidget(w->Label(), row, 0);
        rgb->addWidget(w->Widget(), row++, 1);
    }
    left->addLayout(rgb);
    auto* init = new QPushButton(BiText("Все в исх.состояние", "Initialize all").text(en), content);
    init->setObjectName(QStringLiteral("bPaletteInit"));
    // The lambda holds its own copy of host.initializeColours. Using `content` as the context ties
    // the connection's lifetime to the page content.
    QObject::connect(init, &QPushButton::clicked, content, [f = host.initializeColours] { f(); });
    left->addWidget(init);
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(ColourPreviews(host));
    // The role grids side by side, each with the name of its chosen row over its index.
    auto* roles = new QHBoxLayout;
    roles->setSpacing(kPreviewGap);
    for (const TRoleGrid& g : RoleGrids()) {
        TBoundWidget* grid = host.bound(g.grid);
        QVBoxLayout* column = GridColumn(grid);
        auto* chosen = new QLabel(content);
        // The object name is "l", the grid name from its third character on, and "Role"; for
        // example, "sgDigit" gives "lDigitRole".
        chosen->setObjectName(QStringLiteral("l%1Role").arg(QLatin1String(g.grid + 2)));
        auto* table = qobject_cast<QTableWidget*>(grid->Widget());
        // Shows the vertical-header text of the table's current row. With no current row, or no
        // header item there, the label is emptied.
        auto showChosen = [chosen, table] {
            const QTableWidgetItem* h = table->verticalHeaderItem(table->currentRow());
            chosen->setText(h ? h->text() : QString());
        };
        // The label follows each change of current cell, and the direct call after the connection
        // shows the row that is current at build time.
        QObject::connect(table, &QTableWidget::currentCellChanged, chosen, showChosen);
        showChosen();
        column->addWidget(chosen);
        // Under the chosen row's name comes the grid's spin field, caption and field on one line.
        column->addLayout(FieldLine(host.bound(g.spin)));
        column->addStretch();
        roles->addLayout(column);
    }
    roles->addStretch();
    right->addLayout(roles);
    right->addStretch();

    auto* h = new QHBoxLayout;
    // Twice the preview gap separates the halves, and the right half takes the extra width.
    h->setSpacing(2 * kPreviewGap);
    h->addLayout(left);
    h->addLayout(right, 1);
    v->addLayout(h);
    v->addStretch();
    PutInScroll(page, content);
}

void LayOutHotMenuPage(QWidget* page, const TDisplayPageHost& host) {
    auto* content = new QWidget;
    QVBoxLayout* v = PageBox(content);
    v->addWidget(HelpLabel(HotMenuHelp(host.form->English()), content));
    auto* grids = new QHBoxLayout;
    grids->setSpacing(kPreviewGap);
    // One column per hot-menu list, each with stretch 1, so the grids share the width equally.
    for (int list = 0; list < HotMenuLists; ++list) {
        QVBoxLayout* column = GridColumn(host.bound(HotMenuGrid(list)));
        grids->addLayout(column, 1);
    }
    v->addLayout(grids);
    v->addStretch();
    PutInScroll(page, content);
}

} // namespace

// Layout pages are matched first, then "tsColor" and "tsHotMenu". `entries` is used only by layout
// pages, and the colour and hot-menu pages fetch their widgets through host.bound instead.
bool LayOutDisplayPage(QWidget* page, const QList<TPageEntry>& entries, const TDisplayPageHost& host) {
    const QString name = page->objectName();
    if (const TLayoutRow* l = LayoutOfPage(name)) {
        LayOutScreensPage(page, *l, entries, host);
        return true;
    }
    if (name == QLatin1String("tsColor")) {
        LayOutColourPage(page, host);
        return true;
    }
    if (name == QLatin1String("tsHotMenu")) {
        LayOutHotMenuPage(page, host);
        return true;
    }
    return false;
}

QString InitializeColoursQuestion(bool english) {
    return english ? QStringLiteral("Initialize all the color scheme settings to their original state? ")
                   : QStringLiteral("Привести все настройки цветовых схем в исходное состояние?");
}

} // namespace tc
