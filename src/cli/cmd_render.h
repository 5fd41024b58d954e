// Screens "tripconf-cli render" can draw; a source file adds one with a static RegisterRenderScreen call.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "cli/cli_command.h"

namespace tc {
class TMK;
class TCatalogueContext;
} // namespace tc

namespace tc::cli {

struct TRenderRequest {
    TMK& Model; // loaded from the file (or new), catalogues and registry built for its device
    // The model's catalogue context, for its code, variant and protocol.
    const TCatalogueContext& Catalogues;
    int Scheme;          // 0 day, 1 night; already set as the model's PreviewScheme
    bool English;        // the language flag is already set
    QString Argument;    // what follows "NAME:" in --screen, empty without it
    const Args& Options; // the whole command line, for screens with options of their own
};

struct TRenderScreen {
    const char* name;     // "x4", "menu", ...
    const char* argument; // how the usage shows the argument ("S", "ID"), or "" for none, "[N]" optional
    // The picture, or throws tc::Error / UsageError with the reason.
    std::function<QImage(const TRenderRequest&)> draw;
};

bool RegisterRenderScreen(const TRenderScreen& screen);

// The picture "render" draws for its command line; with out, also the -o file it is to be saved to, asked for
// after the other options and before the file is read, so usage errors come in the command's order.
QImage RenderImage(const Args& args, QString* out = nullptr);

} // namespace tc::cli
