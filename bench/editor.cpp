// The settings editor without a window: opening the form on a 32 KB image of a capability-rich device,
// and tripconf-cli fields as a whole process.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "catalogues/catalogue_context.h"
#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "rich_image.h"

using namespace tc;
using namespace tc::bench;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The run count comes from the first argument and is at least 1, since atoi gives 0 for "0" or
    // for text that is not a number; with no argument there are 20 runs.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rich.ordvp"));
    // The rich image is written as a settings file and the model is loaded back from it, so every
    // timed session starts from a model loaded from a file.
    WriteSettingsFile(file, kRichModel, RichImage());

    // The language is set once before the loop, so no run changes it between openings.
    SetEnglish(true);
    TMK model;
    LoadModelFromFile(model, file);
    std::vector<double> lists, session, form;
    int controls = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        // Each run builds a new session and then a form on it; the two are timed apart, and the
        // form needs the session to exist first.
        TEditSession s(model, TEditKind::Settings);
        session.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const form::TSettingsForm f(s);
        form.push_back(double(t.nsecsElapsed()) / 1e6);
        // Only the last run's count is kept; it goes into the heading.
        controls = int(f.Controls().size());
        // What the session took from the cache: the first opening of a device, or a change of language.
        t.restart();
        // This is timed after the form, so its cost is kept out of the two figures above; it
        // rebuilds the lists from the session's capabilities.
        const TCatalogueContext fresh = TCatalogueContext::ForCaps(s.Context().Caps());
        lists.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Summary sorts a copy and takes the element at size/2 as the median: with 20 runs that is the
    // 11th smallest (index 10). The worst is the largest.
    const TFigures l = Summary(lists), s = Summary(session), f = Summary(form);
    std::printf("Opening the editor's form on a %d-byte image of model 0x%04X, %d controls (%d runs):\n",
                kImageSize, kRichModel, controls, repeats);
    std::printf("  %-34s %10s %10s\n", "", "median, ms", "worst, ms");
    std::printf("  %-34s %10.2f %10.2f\n", "catalogue lists, built afresh", l.median, l.worst);
    std::printf("  %-34s %10.2f %10.2f\n", "edit session (blocks, catalogues)", s.median, s.worst);
    std::printf("  %-34s %10.2f %10.2f\n", "form (opening sequence)", f.median, f.worst);

    std::vector<double> process;
    for (int i = 0; i < repeats; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(TRIPCONF_CLI_PATH),
                {QStringLiteral("fields"), file, QStringLiteral("--lang"), QStringLiteral("en")});
        // A process that does not finish within 30 s, or that exits with a nonzero code, stops the
        // bench with exit code 1 after printing its standard error.
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            std::fprintf(stderr, "tripconf-cli fields failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        // The time covers the whole process: its start, loading the file and printing.
        process.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const TFigures c = Summary(process);
    std::printf("tripconf-cli fields as a whole process (target under 100 ms):\n");
    std::printf("  %-34s %10.2f %10.2f\n", "fields FILE --lang en", c.median, c.worst);
    return 0;
}
