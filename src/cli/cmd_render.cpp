// tripconf-cli render: one screen preview of a settings file, or of a new model, as a PNG picture.
#include <QBuffer>
#include <algorithm>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cmd_render.h"
#include "cli/settings_file_cli.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/language.h"
#include "model/edit_session.h"
#include "model/preview_model.h"
#include "model/settings_file.h"
#include "preview/preview_info_panel.h"
#include "preview/preview_layouts.h"

namespace tc::cli {

namespace {

// A function-local static is created on first use, so screens registered from other static
// initializers find it ready whatever the order in which files are initialised.
std::vector<TRenderScreen>& Screens() {
    static std::vector<TRenderScreen> screens;
    return screens;
}

// The list is built from each screen's argument pattern: "" gives "menu", "S" gives "x4:S", and
// "[N]" gives "x1[:N]", because mid(1) drops the opening bracket and leaves "N]".
QString ScreenList() {
    QStringList names;
    for (const TRenderScreen& s : Screens()) {
        const QString arg = QLatin1String(s.argument);
        names << (arg.isEmpty()         ? QString::fromLatin1(s.name)
                  : arg.startsWith('[') ? QStringLiteral("%1[:%2").arg(QLatin1String(s.name), arg.mid(1))
                                        : QStringLiteral("%1:%2").arg(QLatin1String(s.name), arg));
    }
    return names.join(QStringLiteral(", "));
}

// Screens are numbered from 1, as the device and the editor show them ("#1" ... "#6").
int ScreenNumber(const QString& argument, int count, const QString& what) {
    // A device with no such screen is an Error, not a usage error, because the command line itself
    // was valid.
    if (count == 0) throw Error(QStringLiteral("this device shows no %1 screen").arg(what));
    if (argument.isEmpty())
        throw UsageError{
            QStringLiteral("--screen %1 needs a screen number, %1:1 to %1:%2").arg(what).arg(count)};
    const long long n = Args::Number(argument, QStringLiteral("the screen number"));
    // Numbers run from 1 to count; for a layout with 3 screens, "x4:4" is refused and "x4:3"
    // selects index 2.
    if (n < 1 || n > count)
        throw UsageError{
            QStringLiteral("%1 screens are numbered 1 to %2, not %3").arg(what).arg(count).arg(n)};
    return int(n);
}

// The layout key must be one that FindStoredLayout knows, since its result is dereferenced; block
// 9 holds the stored layouts, and the screen number becomes a zero-based index.
QList<uint8_t> LayoutIds(const TRenderRequest& r, const char* key) {
    const TStoredLayout& layout = *FindStoredLayout(QLatin1String(key));
    const int n = ScreenNumber(r.Argument, layout.Screens, QLatin1String(key));
    return StoredLayoutIds(r.Model.Blocks[9], layout, n - 1);
}

// At most N ids are copied and the rest stay zero; a list of 2 ids becomes {a, b, 0, 0} for N = 4.
template <size_t N> std::array<uint8_t, N> Ids(const QList<uint8_t>& list) {
    std::array<uint8_t, N> ids{};
    std::copy_n(list.begin(), std::min<qsizetype>(qsizetype(N), list.size()), ids.begin());
    return ids;
}

// Shared, not copied: the model goes with the request, and a later drawing would detach the canvas.
QImage Drawn(TMK& model) {
    return model.Canvas().Image;
}

// A boat is checked first, so a boat that is also marked hybrid still gets the boat panel.
TDialPanel DevicePanel(const TDeviceCaps& caps) {
    if (caps.IsBoat) return TDialPanel::Boat;
    return caps.IsHybridModel ? TDialPanel::Hybrid : TDialPanel::Car;
}

// Runs once during static initialisation; the order of registration here is the order in which
// ScreenList names the screens.
const bool BuiltInScreens = [] {
    RegisterRenderScreen(
        {"param", "ID", [](const TRenderRequest& r) {
             const long long id = Args::Number(r.Argument, QStringLiteral("the parameter id"));
             // The id must fit in a byte and be one of this device's measured parameters before
             // the cast and the drawing.
             if (id < 0 || id > 255 || !r.Model.FindMeasuredParameter(uint8_t(id)))
                 throw Error(QStringLiteral("no measured parameter with id %1 on this device").arg(id));
             ModelScreenPreview(r.Model).ShowParameterScreen(uint8_t(id));
             return Drawn(r.Model);
         }});
    RegisterRenderScreen({"x4", "S", [](const TRenderRequest& r) {
                              ModelScreenPreview(r.Model).ShowFourValueScreen(Ids<4>(LayoutIds(r, "x4")));
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"x6", "S", [](const TRenderRequest& r) {
                              ModelScreenPreview(r.Model).ShowSixValueScreen(Ids<6>(LayoutIds(r, "x6")));
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"x7", "S", [](const TRenderRequest& r) {
                              ModelScreenPreview(r.Model).ShowSevenValueScreen(Ids<7>(LayoutIds(r, "x7")));
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"x9", "S", [](const TRenderRequest& r) {
                              ModelScreenPreview(r.Model).ShowNineValueScreen(Ids<9>(LayoutIds(r, "x9")));
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"x3", "S", [](const TRenderRequest& r) {
                              ModelScreenPreview(r.Model).ShowThreeValueScreen(Ids<3>(LayoutIds(r, "x3")));
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen(
        {"x1", "[N]", [](const TRenderRequest& r) {
             // Devices without one-value screens show speed on that page.
             constexpr uint8_t SpeedId = 12;
             // Without one-value screens, the speed parameter is drawn, and a number is refused
             // because there is nothing to choose from.
             if (!r.Catalogues.Caps().HasDisplayX1) {
                 if (!r.Argument.isEmpty())
                     throw Error(
                         QStringLiteral("this device has no one-value screens to number; use --screen x1"));
                 ModelScreenPreview(r.Model).ShowParameterScreen(SpeedId);
                 return Drawn(r.Model);
             }
             const QList<uint8_t> shown = OneValueScreenIds(r.Model.Blocks[9], r.Catalogues.CurrentProt());
             // Without a number, the first listed parameter is drawn, or speed when the list is
             // empty.
             uint8_t id = shown.isEmpty() ? SpeedId : shown.first();
             if (!r.Argument.isEmpty())
                 id = shown[ScreenNumber(r.Argument, int(shown.size()), QStringLiteral("x1")) - 1];
             // The panel around the value comes from the first screen of the "x1" layout.
             const QList<uint8_t> panel = StoredLayoutIds(r.Model.Blocks[9], *FindStoredLayout("x1"), 0);
             ModelScreenPreview(r.Model).ShowOneValueScreen(id, Ids<4>(panel));
             return Drawn(r.Model);
         }});
    RegisterRenderScreen({"graph", "S", [](const TRenderRequest& r) {
                              const auto ids = LayoutIds(r, "graph");
                              // The graph screen is given the first two ids of the chosen layout
                              // screen.
                              ModelScreenPreview(r.Model).ShowGraphScreen(ids[0], ids[1]);
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"arrows", "S", [](const TRenderRequest& r) {
                              const auto ids = LayoutIds(r, "arrows");
                              ModelScreenPreview(r.Model).ShowArrowScreen(ids[0], ids[1]);
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"arrows2", "S", [](const TRenderRequest& r) {
                              // The arrows2 screen reuses the arrows layout but draws only its
                              // second id, on the dial panel that matches the device.
                              const auto ids = LayoutIds(r, "arrows");
                              ModelScreenPreview(r.Model).ShowArrowPanelScreen(
                                  ids[1], DevicePanel(r.Catalogues.Caps()));
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"menu", "", [](const TRenderRequest& r) {
                              ModelScreenPreview(r.Model).ShowMenuScreen();
                              return Drawn(r.Model);
                          }});
    RegisterRenderScreen({"info-panel", "", [](const TRenderRequest& r) {
                              const TProtBase* entry = r.Catalogues.CurrentProt();
                              const bool hybridEntry = entry && entry->IsHybrid;
                              ModelScreenPreview(r.Model).ShowInfoPanel(
                                  InfoPanelCodes(r.Model.Blocks[13]),
                                  InfoPanelItems(r.Catalogues.Caps(), hybridEntry));
                              // Only the panel's strip, 80 by 240 pixels from the top-left corner,
                              // is returned; this is a copy, not the shared canvas.
                              return r.Model.Canvas().Image.copy(0, 0, 80, 240);
                          }});
    return true;
}();

void SavePng(const QImage& image, const QString& path) {
    // The PNG is encoded into memory first, then handed to WriteFileAtomically in one piece.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    WriteFileAtomically(path, png, QStringLiteral("cannot write %1: %2"));
}

int Run(const Args& args) {
    QString out;
    // RenderImage fills out with the -o value as it parses the options.
    const QImage image = RenderImage(args, &out);
    SavePng(image, out);
    return 0;
}

const bool Registered =
    Register({"render",
              "render FILE.ordvp|--new --screen SCREEN [--scheme day|night] [--lang ru|en] -o OUT.png  "
              "(screens: param:ID, x4:S, x6:S, x7:S, x9:S, x3:S, x1[:N], graph:S, arrows:S, arrows2:S, menu, "
              "info-panel, osc [--offset N] [--time-scale T] [--volt-scale V]; "
              "S counts from 1)",
              Run});

} // namespace

// Checks the arguments, opens the model as the editor would, then hands the request to the chosen
// screen's draw function; out may be null for callers that need only the picture.
QImage RenderImage(const Args& args, QString* out) {
    const bool fresh = args.has(QStringLiteral("new"));
    const QString path = args.positional().value(0);
    // The condition holds both when a file and --new are given together and when neither is given,
    // and both cases are refused.
    if (fresh == !path.isEmpty()) throw UsageError{QStringLiteral("give a settings file or --new, not both")};
    if (args.positional().size() > 1) throw UsageError{QStringLiteral("one settings file at a time")};

    const QString wanted = args.value(QStringLiteral("screen"));
    // The part before the first ':' names the screen; without a ':' the whole value is the name.
    const QString name = wanted.section(':', 0, 0);
    const auto screen = std::find_if(Screens().begin(), Screens().end(),
                                     [&](const TRenderScreen& s) { return name == QLatin1String(s.name); });
    if (screen == Screens().end())
        throw UsageError{QStringLiteral("unknown screen \"%1\"; screens: %2").arg(wanted, ScreenList())};
    // A screen with an empty argument pattern refuses any ':', even "menu:" with nothing after it.
    if (!*screen->argument && wanted.contains(':'))
        throw UsageError{QStringLiteral("--screen %1 takes no argument, not \"%2\"").arg(name, wanted)};

    const QString scheme = args.value(QStringLiteral("scheme"), QStringLiteral("day"));
    if (scheme != QLatin1String("day") && scheme != QLatin1String("night"))
        throw UsageError{QStringLiteral("--scheme is day or night, not \"%1\"").arg(scheme)};
    // Texts of the parameters are taken in the language in force when the registry is built.
    ReadLanguage(args);
    if (out) *out = args.value(QStringLiteral("o"));

    TMK model;
    // With --new, the model stays default-constructed and the preview shows a new model.
    if (!path.isEmpty()) LoadModelFromFileWarning(model, path, args);
    // As the editor opens: block 13 holds the info panel's choice.
    TEditSession session(model, TEditKind::Settings);
    // Scheme 1 selects night and 0 selects day.
    model.PreviewScheme = scheme == QLatin1String("night") ? 1 : 0;

    const TRenderRequest request{
        model, session.Context(), model.PreviewScheme, IsEnglish(), wanted.section(':', 1), args,
    };
    return screen->draw(request);
}

// Returns true so that a registration can initialise a namespace-scope bool, as BuiltInScreens
// does.
bool RegisterRenderScreen(const TRenderScreen& screen) {
    Screens().push_back(screen);
    return true;
}

} // namespace tc::cli
