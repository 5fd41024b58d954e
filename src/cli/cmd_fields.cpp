// tripconf-cli fields and edit: the settings editor without a window, on a settings file.
#include "cli/cli_command.h"
#include "cli/form_cli.h"
#include "cli/settings_file_cli.h"
#include "common/language.h"
#include "form/form_set.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"

namespace tc::cli {

namespace {

// Shared by fields and edit, which both take exactly one settings file and no other positional
// argument.
QString OneFile(const Args& args) {
    if (args.positional().size() != 1) throw UsageError{QStringLiteral("expected exactly one settings file")};
    return args.positional(0, QStringLiteral("settings file"));
}

int RunFields(const Args& args) {
    const QString path = OneFile(args);
    // Russian is the default; the check comes before any file is loaded, so a bad value fails
    // without reading anything.
    const QString lang = args.value(QStringLiteral("lang"), QStringLiteral("ru"));
    if (lang != QLatin1String("ru") && lang != QLatin1String("en"))
        throw UsageError{QStringLiteral("--lang is ru or en, not \"%1\"").arg(lang)};
    // Catalogue texts take the language in force when they are built.
    SetEnglish(lang == QLatin1String("en"));
    // The model is loaded only after SetEnglish, so the texts built while loading use the chosen
    // language.
    TMK model;
    LoadModelFromFileWarning(model, path, args);
    TEditSession session(model, TEditKind::Settings);
    const form::TSettingsForm form(session);
    // Nothing is committed or saved; the JSON describes the form as it stands just after opening.
    Out(FormJson(form));
    return 0;
}

int RunEdit(const Args& args) {
    const QString path = OneFile(args);
    const QString out = args.value(QStringLiteral("o"));
    std::vector<std::pair<QString, QString>> sets;
    for (const QString& s : args.values(QStringLiteral("set"))) {
        // The split is at the first '=', so "a=b=c" gives name "a" and value "b=c"; eq is -1
        // without '=' and 0 for an empty name, and both are refused.
        const qsizetype eq = s.indexOf('=');
        if (eq <= 0) throw UsageError{QStringLiteral("--set takes NAME=VALUE, not \"%1\"").arg(s)};
        sets.emplace_back(s.left(eq), s.mid(eq + 1));
    }
    TMK model;
    LoadModelFromFileWarning(model, path, args);
    {
        // Any refusal or failure ends here, before the file is written; the session restores the blocks.
        TEditSession session(model, TEditKind::Settings);
        form::TSettingsForm form(session);
        // Values are committed in command-line order, each one through the same path the editor
        // uses.
        for (const auto& [name, text] : sets)
            form::CommitSet(form, name, text);
        // With --cancel, the values are still committed one by one, so a bad value still fails;
        // only then is Cancel given instead of OK.
        if (args.has(QStringLiteral("cancel")))
            form.Cancel();
        else
            form.Ok();
    }
    // The save comes after the block, once the session and the form have been destroyed, so the
    // file holds the state they leave behind.
    SaveModelToFile(model, out);
    return 0;
}

const bool registeredFields = Register(
    {"fields",
     "fields FILE.ordvp [--lang en|ru]  (every editor page and control as the editor opens, as JSON)",
     RunFields});
const bool registeredEdit = Register(
    {"edit",
     "edit FILE.ordvp [--set NAME=VALUE ...] [--cancel] -o OUT.ordvp  (commit values through the "
     "editor, then OK or Cancel, and save; VALUE: a number with \".\", an item index, true/false, "
     "the text as shown, codes C0,C1,... for a hot-menu grid; a grid row: GRID.ROW=CELL,CELL or "
     "GRID.ID=true|false. Display names, counting from 0: "
     "LAYOUT.S.F=CODE (LAYOUT x4 x7 x3 x1 graph arrows x9 x6, CODE a parameter the field's popup "
     "offers), infoPanel.F=ITEM, day|night.palette.N=R,G,B (0-31), day|night.role.NAME=IDX (0-15, "
     "NAME as in fields' display object), sghmParams|sghmAver|sghmTax|sghmPark.R=CODE|KEY (0 empties "
     "the row), bPaletteInit=yes)",
     RunEdit});

} // namespace

} // namespace tc::cli
