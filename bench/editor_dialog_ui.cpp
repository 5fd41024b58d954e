// The settings editor window: from the model's EditSettings to the dialog painted offscreen, on a 32 KB
// image of a capability-rich device, in both languages.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "common/language.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "rich_image.h"
#include "ui/app/model_dialogs_ui.h"
#include "ui/editor/set_params_dlg.h"

using namespace tc;
using namespace tc::bench;

namespace {

// Notes the time of the editor's first paint and closes it with Cancel.
class TFirstPaint : public QObject {
  public:
    QElapsedTimer clock;
    double paintedMs = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintedMs < 0) {
            if (auto* dlg = qobject_cast<TMK_SetParamsDlg*>(watched)) {
                paintedMs = double(clock.nsecsElapsed()) / 1e6;
                QMetaObject::invokeMethod(dlg, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// The offscreen platform says on every dialog that it keeps no size hints; the figures need no such lines.
QtMessageHandler g_standard = nullptr;
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints"))) g_standard(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    g_standard = qInstallMessageHandler(QuietPlatform);
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rich.ordvp"));
    WriteSettingsFile(file, kRichModel, RichImage());
    TMK model;
    LoadModelFromFile(model, file);
    TModelDialogsUi dialogs(nullptr);
    model.SetDialogs(&dialogs);
    TFirstPaint probe;
    app.installEventFilter(&probe);

    std::printf("The editor window from EditSettings to the first paint, %d-byte image of model 0x%04X, "
                "platform %s (target under 150 ms):\n",
                kImageSize, kRichModel, qPrintable(QGuiApplication::platformName()));
    std::printf("  %-34s %10s %10s %10s\n", "", "first, ms", "median, ms", "worst, ms");
    for (bool english : {false, true}) {
        SetEnglish(english);
        std::vector<double> ms;
        for (int i = 0; i < repeats + 1; ++i) {
            probe.paintedMs = -1;
            probe.clock.start();
            if (model.EditSettings() || probe.paintedMs < 0) {
                std::fprintf(stderr, "the editor was not shown and cancelled\n");
                return 1;
            }
            ms.push_back(probe.paintedMs);
        }
        const double first = ms.front();
        ms.erase(ms.begin());
        const TFigures f = Summary(ms);
        std::printf("  %-34s %10.2f %10.2f %10.2f\n", english ? "English" : "Russian", first, f.median,
                    f.worst);
    }
    model.SetDialogs(nullptr);
    return 0;
}
