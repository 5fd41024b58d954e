// tripconf-cli journals: the trip, refuelling, statistics, fault and freeze-frame grids of a settings file,
// with the texts the journals viewer shows.
#include <functional>

#include "cli/cli_command.h"
#include "cli/json_out.h"
#include "cli/settings_file_cli.h"
#include "common/csv.h"
#include "common/files.h"
#include "common/language.h"
#include "common/number_text.h"
#include "journals/journal_grids.h"
#include "journals/journal_source.h"
#include "model/edit_session.h"
#include "model/settings_file.h"

namespace tc::cli {

namespace {

JsonArray GridJson(const TextGrid& grid) {
    JsonArray rows;
    JsonArray cells; // one for every row, refilled: it keeps its room
    for (const QStringList& row : grid.cells) {
        cells.clear();
        for (const QString& cell : row)
            cells.add(cell);
        rows.add(cells);
    }
    return rows;
}

QString Json(const JournalGrids& g, const TMK& model, const TCatalogueContext& catalogues) {
    const TProtBase* entry = catalogues.CurrentProt();
    JsonArray statistics;
    for (int i = 0; i < kStatGroups; ++i)
        statistics.add(JsonObject()
                           .add("grid", StatGroups()[i].grid)
                           .add("caption", StatGroups()[i].caption.text())
                           .add("rows", GridJson(g.statistics[i])));
    JsonArray frames;
    for (int n = 0; n < kFaultRecords; ++n)
        if (g.freezeFrames[n].rowCount() > 0)
            frames.add(JsonObject().add("record", n).add("rows", GridJson(g.freezeFrames[n])));
    return JsonObject()
               .add("modelCode", int(model.ModelCode))
               .add("protocol", entry ? entry->Name : QString())
               .add("faultCodeFormat", entry ? int(entry->FaultCodeFormat) : 1000)
               .add("trip", GridJson(g.trip))
               .add("tank", GridJson(g.tank))
               .add("statistics", statistics)
               .add("faults", GridJson(g.faults))
               .add("freezeFrames", frames)
               .text() +
           '\n';
}

// Every grid with its title, in the order the viewer shows them.
void ForEachGrid(const JournalGrids& g, const std::function<void(const QString&, const TextGrid&)>& section) {
    section(QStringLiteral("trip"), g.trip);
    section(QStringLiteral("tank"), g.tank);
    for (int i = 0; i < kStatGroups; ++i)
        section(QStringLiteral("statistics %1: %2")
                    .arg(QString::fromLatin1(StatGroups()[i].grid), StatGroups()[i].caption.text()),
                g.statistics[i]);
    section(QStringLiteral("faults"), g.faults);
    for (int n = 0; n < kFaultRecords; ++n)
        if (g.freezeFrames[n].rowCount() > 0)
            section(QStringLiteral("freeze frame %1").arg(n), g.freezeFrames[n]);
}

// One section per grid: a bracketed title, then the rows as the viewer saves them.
QString Tsv(const JournalGrids& g) {
    QString out;
    ForEachGrid(g, [&](const QString& title, const TextGrid& grid) {
        out += u'[';
        out += title;
        out += QLatin1String("]\n");
        out += grid.ToText();
        out += u'\n';
    });
    return out;
}

// The same sections in one spreadsheet: the title alone in a record, the rows, an empty record.
QByteArray Csv(const JournalGrids& g, QChar separator) {
    QList<QStringList> records;
    ForEachGrid(g, [&](const QString& title, const TextGrid& grid) {
        records << QStringList{title};
        records += grid.cells;
        records << QStringList{};
    });
    return CsvDocument(records, separator);
}

int Run(const Args& args) {
    const QString path = args.positional(0, QStringLiteral("FILE.ordvp"));
    ReadLanguage(args);
    const QString format = args.value(QStringLiteral("format"), QStringLiteral("tsv"));
    if (format != QLatin1String("json") && format != QLatin1String("tsv") && format != QLatin1String("csv"))
        throw UsageError{QStringLiteral("the format must be json, tsv or csv, not \"%1\"").arg(format)};
    const QString out = args.value(QStringLiteral("o"), QString());

    // As the viewer opens: blocks loaded from the image, the catalogue built for these settings.
    TMK model;
    LoadModelFromFileWarning(model, path, args);
    TEditSession session(model, TEditKind::Journals);
    const JournalGrids grids =
        BuildJournalGrids(JournalBlocksOf(model), CurrentFaultCodeContext(model), TextStyle::Current());
    const QByteArray bytes =
        format == QLatin1String("csv")    ? Csv(grids, CsvSeparatorFor(TextStyle::Current().point))
        : format == QLatin1String("json") ? Json(grids, model, session.Context()).toUtf8()
                                          : Tsv(grids).toUtf8();
    if (out.isEmpty())
        OutBytes(bytes);
    else
        WriteFileAtomically(out, bytes, QStringLiteral("cannot write %1: %2"));
    return 0;
}

const bool registered =
    Register({"journals", "journals FILE.ordvp [--lang en|ru] [--format json|tsv|csv] [-o OUT]", Run});

} // namespace

} // namespace tc::cli
