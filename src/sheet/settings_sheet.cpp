#include "sheet/settings_sheet.h"

#include <QFileInfo>

#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "sheet/sheet_markup.h"
#include "sheet/sheet_pictures.h"
#include "sheet/sheet_values.h"

namespace tc::sheet {

using namespace tc::form;

namespace {

const BiText kTitle("Лист настроек МК", "Device settings sheet");
const BiText kModel("Модель МК", "Device model");
const BiText kFile("Файл настроек", "Settings file");
const BiText kNoFile("не сохранены в файл", "not saved to a file");
const BiText kMade("Дата", "Date");
const char* const kDisplayPage = "tsDisp"; // holds pcDisp's pages; its own heading is theirs

// Document-wide look; kept to what both browsers and the PDF writer's rich text understand.
const char* const kStyle = "body { font-family: 'DejaVu Sans', 'Segoe UI', Arial, sans-serif; font-size: 9pt; }"
                           "h1 { font-size: 16pt; margin-bottom: 6pt; }"
                           "h2 { font-size: 12pt; margin-top: 14pt; margin-bottom: 4pt; color: #1f3a5f; }"
                           "h3 { font-size: 10pt; margin-top: 8pt; margin-bottom: 2pt; }"
                           "p.caption { font-weight: bold; margin-top: 6pt; margin-bottom: 2pt; }"
                           "table { border-collapse: collapse; }"
                           "th, td { border: 1px solid #9aa5b1; padding: 2px 6px; vertical-align: top; }"
                           "th { text-align: left; font-weight: normal; background-color: #eef1f4; }"
                           "table.head th { font-weight: bold; }"
                           "thead th { font-weight: bold; }"
                           "td.off, th.off { color: #8a8a8a; }"
                           "table.screens td { border: none; padding: 4px 10px 8px 0; text-align: center; }";

QString DateText(const QDateTime& when, bool english) {
    return when.toString(english ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("dd.MM.yyyy HH:mm"));
}

void Heading(TMarkup& m, const TSheetInfo& info, bool english) {
    m.Element("h1", kTitle.text(english));
    m.Open("table", {{"class", "head"}, {"width", "100%"}});
    auto row = [&](const BiText& caption, const QString& value) {
        m.Open("tr");
        m.Element("th", caption.text(english), {{"width", "30%"}});
        m.Element("td", value);
        m.Close("tr");
    };
    row(kModel, info.model);
    row(kFile, info.file.isEmpty() ? kNoFile.text(english) : QFileInfo(info.file).fileName());
    row(kMade, DateText(info.made, english));
    m.Close("table");
}

// A plain control as the caption and value columns of one row.
void FieldRow(TMarkup& m, const TControl& c, const QString& value) {
    const QString off = c.state.enabled ? QString() : QStringLiteral("off");
    m.Open("tr", {{"data-control", QLatin1String(c.Name())}});
    m.Element("th", c.state.caption, {{"width", "55%"}, {"class", off}});
    m.Element("td", value, {{"class", off}});
    m.Close("tr");
}

// A grid, table or code list: its caption over a table of its rows as the editor shows them.
void GridTable(TMarkup& m, const TControl& c, bool english) {
    const TGridText grid = GridText(c, english);
    if (!c.state.caption.isEmpty()) m.Element("p", c.state.caption, {{"class", "caption"}});
    m.Open("table", {{"data-control", QLatin1String(c.Name())}, {"width", "70%"}});
    if (!grid.headings.isEmpty()) {
        m.Open("thead");
        m.Open("tr");
        for (const QString& h : grid.headings)
            m.Element("th", h);
        m.Close("tr");
        m.Close("thead");
    }
    for (const QStringList& cells : grid.rows) {
        m.Open("tr");
        for (const QString& cell : cells)
            m.Element("td", cell);
        m.Close("tr");
    }
    m.Close("table");
}

// The page's visible controls in table order: runs of plain rows under their group box's caption, grids
// between them.
void PageControls(TMarkup& m, const TSettingsForm& form, const TPage& page) {
    const TGroupRow* group = nullptr;
    bool inTable = false;
    auto closeTable = [&] {
        if (inTable) m.Close("table");
        inTable = false;
    };
    for (const TControl& c : form.Controls()) {
        if (c.page != page.row || !form.Visible(c)) continue;
        if (c.group != group) {
            closeTable();
            group = c.group;
            if (group) m.Element("h3", form.GroupCaption(group->name));
        }
        if (IsGrid(c.row->kind)) {
            closeTable();
            GridTable(m, c, form.English());
            continue;
        }
        if (!inTable) m.Open("table", {{"width", "100%"}});
        inTable = true;
        FieldRow(m, c, ValueText(c, form.English()));
    }
    closeTable();
}

void Pictures(TMarkup& m, const QList<TSheetPicture>& pictures) {
    if (pictures.isEmpty()) return;
    constexpr int perRow = 2;
    m.Open("table", {{"class", "screens"}});
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (i % perRow == 0) m.Open("tr");
        const TSheetPicture& p = pictures[i];
        m.Open("td");
        if (!p.caption.isEmpty()) m.Element("p", p.caption);
        m.Empty("img", {{"src", PngDataUri(p.image)},
                        {"alt", p.caption},
                        {"width", QString::number(p.width)},
                        {"height", QString::number(p.image.height() * p.width / std::max(1, p.image.width()))}});
        m.Close("td");
        if (i % perRow == perRow - 1 || i + 1 == pictures.size()) m.Close("tr");
    }
    m.Close("table");
}

QString PageHeading(const TSettingsForm& form, const TPage& page) {
    if (qstrcmp(page.row->pageControl, "pcDisp") != 0) return form.Caption(page);
    const TPage* display = form.FindPage(QLatin1String(kDisplayPage));
    return display ? form.Caption(*display) + QStringLiteral(": ") + form.Caption(page) : form.Caption(page);
}

bool Shown(const TSettingsForm& form, const TPage& page) {
    if (!page.visible || qstrcmp(page.row->name, kDisplayPage) == 0) return false;
    if (qstrcmp(page.row->pageControl, "pcDisp") != 0) return true;
    const TPage* display = form.FindPage(QLatin1String(kDisplayPage));
    return !display || display->visible;
}

} // namespace

TSheetInfo SheetInfoFor(TSettingsForm& form, const QDateTime& made) {
    const TMK& model = form.Session().Model();
    QString name = form.Context().Caps().ModelName;
    if (name.isEmpty()) name = QStringLiteral("0x") + QStringLiteral("%1").arg(model.ModelCode, 4, 16, QLatin1Char('0')).toUpper();
    return {name, model.FileName, made};
}

QString SheetTitle(const TSheetInfo& info, bool english) {
    return kTitle.text(english) + QStringLiteral(" — ") + info.model;
}

QString SheetHtml(TSettingsForm& form, const TSheetInfo& info) {
    const bool en = form.English();
    TMarkup m;
    m.Begin(en ? QStringLiteral("en") : QStringLiteral("ru"), SheetTitle(info, en), QLatin1String(kStyle));
    Heading(m, info, en);
    for (const TPage& page : form.Pages()) {
        if (!Shown(form, page)) continue;
        m.Open("div", {{"class", "page"}, {"id", QLatin1String(page.row->name)}});
        m.Element("h2", PageHeading(form, page));
        Pictures(m, PagePictures(form, *page.row));
        PageControls(m, form, page);
        m.Close("div");
    }
    return m.End();
}

} // namespace tc::sheet
