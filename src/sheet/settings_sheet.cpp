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

// Document-wide look, kept to what browsers and the rich-text layout of the PDF writer both understand.
// Headings are the heading rows of the tables they head: the layout keeps such rows with the table's
// first row and repeats them where a table goes on over a page break.
const char* const kStyle =
    "body { font-family: 'DejaVu Sans', 'Segoe UI', Arial, sans-serif; font-size: 9pt; }"
    "h1 { font-size: 16pt; margin-bottom: 8px; }"
    "table { border-collapse: collapse; margin-top: 6px; }"
    "th, td { border: 1px solid #9aa5b1; padding: 2px 6px; vertical-align: top; }"
    "th { text-align: left; font-weight: normal; background-color: #eef1f4; }"
    "th.page { font-size: 13pt; font-weight: bold; color: #1f3a5f; border: none; "
    "background-color: #ffffff; padding: 14px 0 2px 0; }"
    "th.group { font-weight: bold; border: none; background-color: #ffffff; padding: 6px 0 2px 0; }"
    "th.column { font-weight: bold; }"
    "table.head th { font-weight: bold; }"
    ".off { color: #8a8a8a; }"
    "table.screens td { border: none; padding: 4px 12px 10px 0; }";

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

// One settings page on the sheet: each of its tables has heading rows with the page's caption (the first
// table only) and the caption of its group box or grid.
class TPageWriter {
  public:
    TPageWriter(TMarkup& m, QString heading) : m_m(m), m_heading(std::move(heading)) {}

    // A table of `columns` columns under `caption` (none when empty) and the column headings, if any.
    void Open(int columns, const QString& caption, const QStringList& headings = {},
              TAttributes attributes = {}) {
        m_m.Open("table", attributes);
        m_m.Open("thead");
        const QString span = QString::number(columns);
        if (!std::exchange(m_headed, true)) HeadingRow(m_heading, "page", span);
        if (!caption.isEmpty()) HeadingRow(caption, "group", span);
        if (!headings.isEmpty()) {
            m_m.Open("tr");
            for (const QString& h : headings)
                m_m.Element("th", h, {{"class", QStringLiteral("column")}});
            m_m.Close("tr");
        }
        m_m.Close("thead");
    }
    void Close() { m_m.Close("table"); }
    // A page that showed nothing still has its heading.
    void Finish() {
        if (!m_headed) m_m.Element("h2", m_heading, {{"class", QStringLiteral("page")}});
    }

  private:
    void HeadingRow(const QString& text, const char* kind, const QString& span) {
        m_m.Open("tr");
        m_m.Element("th", text, {{"class", QLatin1String(kind)}, {"colspan", span}});
        m_m.Close("tr");
    }

    TMarkup& m_m;
    QString m_heading;
    bool m_headed = false;
};

// A plain control as the caption and value columns of one row.
void FieldRow(TMarkup& m, const TControl& c, const QString& value) {
    const QString off = c.state.enabled ? QString() : QStringLiteral("off");
    m.Open("tr", {{"data-control", QLatin1String(c.Name())}});
    m.Element("th", c.state.caption, {{"width", "55%"}, {"class", off}});
    m.Element("td", value, {{"class", off}});
    m.Close("tr");
}

// A grid, table or code list: its rows as the editor shows them, under its caption.
void GridTable(TMarkup& m, TPageWriter& page, const TControl& c, bool english) {
    const TGridText grid = GridText(c, english);
    const qsizetype columns = grid.headings.isEmpty() ? grid.rows.value(0).size() : grid.headings.size();
    page.Open(int(std::max<qsizetype>(1, columns)), c.state.caption, grid.headings,
              {{"data-control", QLatin1String(c.Name())}, {"width", "70%"}});
    for (const QStringList& cells : grid.rows) {
        m.Open("tr");
        for (const QString& cell : cells)
            m.Element("td", cell);
        m.Close("tr");
    }
    page.Close();
}

// The page's visible controls in table order: runs of plain rows under their group box's caption, grids
// between them.
void PageControls(TMarkup& m, TPageWriter& page, const TSettingsForm& form, const TPage& shown) {
    const TGroupRow* group = nullptr;
    bool inTable = false;
    auto closeTable = [&] {
        if (inTable) page.Close();
        inTable = false;
    };
    for (const TControl& c : form.Controls()) {
        if (c.page != shown.row || !form.Visible(c)) continue;
        if (c.group != group) {
            closeTable();
            group = c.group;
        }
        if (IsGrid(c.row->kind)) {
            closeTable();
            GridTable(m, page, c, form.English());
            continue;
        }
        if (!inTable)
            page.Open(2, group ? form.GroupCaption(group->name) : QString(), {}, {{"width", "100%"}});
        inTable = true;
        FieldRow(m, c, ValueText(c, form.English()));
    }
    closeTable();
}

void Pictures(TMarkup& m, TPageWriter& page, const QList<TSheetPicture>& pictures) {
    if (pictures.isEmpty()) return;
    constexpr int perRow = 2;
    page.Open(perRow, {}, {}, {{"class", "screens"}});
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (i % perRow == 0) m.Open("tr");
        const TSheetPicture& p = pictures[i];
        m.Open("td");
        m.Empty("img",
                {{"src", PngDataUri(p.image)},
                 {"alt", p.caption},
                 {"width", QString::number(p.width)},
                 {"height", QString::number(p.image.height() * p.width / std::max(1, p.image.width()))}});
        // Under the picture, so that a page break never parts the number from the picture it numbers.
        if (!p.caption.isEmpty()) {
            m.Empty("br");
            m.Text(p.caption);
        }
        m.Close("td");
        if (i % perRow == perRow - 1 || i + 1 == pictures.size()) m.Close("tr");
    }
    page.Close();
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
    if (name.isEmpty())
        name = QStringLiteral("0x") +
               QStringLiteral("%1").arg(model.ModelCode, 4, 16, QLatin1Char('0')).toUpper();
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
        TPageWriter writer(m, PageHeading(form, page));
        Pictures(m, writer, PagePictures(form, *page.row));
        PageControls(m, writer, form, page);
        writer.Finish();
        m.Close("div");
    }
    return m.End();
}

} // namespace tc::sheet
