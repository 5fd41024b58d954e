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
#include "common/bytes.h"
#include "common/language.h"
#include "form/settings_form.h"
#include "model/edit_session.h"
#include "model/settings_file.h"
#include "model/settings_model.h"

using namespace tc;

namespace {

constexpr uint16_t kRichModel = 0x8002; // most capabilities, the long protocol list, 24 V, info panel
constexpr int kImageSize = 32704;

// The truck's own protocol: the one with the most controls on the limits page.
int J1939Index() {
    const TCatalogueContext c = TCatalogueContext::For(kRichModel, 0);
    for (int i = 0; i < c.Prots().Count(); ++i)
        if (c.Prots().Items(i)->Code == 14) return i;
    return 0;
}

// Blocks one after another from position 68 at their model sizes (block 11: 100 bytes), the rest a pattern.
QByteArray RichImage() {
    QByteArray image(kImageSize, '\0');
    for (int p = 68; p < kImageSize; ++p)
        image[p] = char(p * 7 + p / 251 + 3);
    le::setU32(image, 0, 14);
    int pos = 68;
    for (int k = 0; k < 14; ++k) {
        const int size = k == 11 ? 100 : TMK::BlockSizes[size_t(k)];
        le::setU16(image, 4 + 4 * k, uint16_t(pos + ImageBaseAddress));
        le::setU16(image, 6 + 4 * k, uint16_t(size + 4));
        if (k == 10) le::setU16(image, pos + 4, uint16_t(J1939Index()));
        pos += size + 4;
    }
    le::setU32(image, 60, 0);
    return image;
}

struct TFigures {
    double median = 0;
    double worst = 0;
};

TFigures Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rich.ordvp"));
    WriteSettingsFile(file, kRichModel, RichImage());

    SetEnglish(true);
    TMK model;
    LoadModelFromFile(model, file);
    std::vector<double> session, form;
    int controls = 0;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        TEditSession s(model, TEditKind::Settings);
        session.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const form::TSettingsForm f(s);
        form.push_back(double(t.nsecsElapsed()) / 1e6);
        controls = int(f.Controls().size());
    }
    const TFigures s = Summary(session), f = Summary(form);
    std::printf("Opening the editor's form on a %d-byte image of model 0x%04X, %d controls (%d runs):\n",
                kImageSize, kRichModel, controls, repeats);
    std::printf("  %-34s %10s %10s\n", "", "median, ms", "worst, ms");
    std::printf("  %-34s %10.2f %10.2f\n", "edit session (blocks, catalogues)", s.median, s.worst);
    std::printf("  %-34s %10.2f %10.2f\n", "form (opening sequence)", f.median, f.worst);

    std::vector<double> process;
    for (int i = 0; i < repeats; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(TRIPCONF_CLI_PATH),
                {QStringLiteral("fields"), file, QStringLiteral("--lang"), QStringLiteral("en")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            std::fprintf(stderr, "tripconf-cli fields failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        process.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const TFigures c = Summary(process);
    std::printf("tripconf-cli fields as a whole process (target under 100 ms):\n");
    std::printf("  %-34s %10.2f %10.2f\n", "fields FILE --lang en", c.median, c.worst);
    return 0;
}
