// tripconf-cli sheet: the printable settings sheet of a settings file, as HTML or PDF.
#include "cli/cli_command.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_writer.h"

namespace tc::cli {

namespace {

int Run(const Args& args) {
    if (args.positional().size() != 1) throw UsageError{QStringLiteral("expected exactly one settings file")};
    const QString path = args.positional(0, QStringLiteral("settings file"));
    const QString out = args.value(QStringLiteral("o"));
    // Before anything is read: a name that says no format is the caller's mistake.
    if (!sheet::SheetFormatFor(out)) throw UsageError{sheet::UnknownSheetFormat(out)};
    // Catalogue texts take the language in force when they are built.
    ReadLanguage(args);
    TMK model;
    LoadModelFromFile(model, path);
    // The sheet shows the editor as it opens; the session puts back whatever opening it changed.
    TEditSession session(model, TEditKind::Settings);
    form::TSettingsForm form(session);
    sheet::WriteSheet(form, sheet::SheetInfoFor(form), out);
    return 0;
}

const bool registered = Register({"sheet",
                                  "sheet FILE.ordvp [--lang en|ru] -o OUT.html|OUT.pdf  (the printable "
                                  "settings sheet: every visible editor "
                                  "page and control with its value, the screen layouts as pictures)",
                                  Run});

} // namespace

} // namespace tc::cli
