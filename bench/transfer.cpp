// Reading a device's settings memory from tripconf-sim: time against the wire limit, and the cost
// of one exchange when the line costs nothing; writing settings back with and without reading back.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include "common/bytes.h"
#include "link/device_protocol.h"
#include "link/frame_codec.h"
#include "link/port_discovery.h"
#include "model/image_layout.h"
#include "model/settings_model.h"
#include "transfer/transfer.h"
#include "transfer/write_check.h"

using namespace tc;

namespace {

// At 11 bits a byte and 115200 baud, one byte takes 11 / 115200 ≈ 95.5 µs on the line.
constexpr double BitsPerByte = 11; // start bit, 8 data bits, 2 stop bits
constexpr double Baud = 115200;
// One page exchange is 8 + 38 = 46 bytes, which is 506 bits or about 4.39 ms at 115200 baud.
constexpr int PageRequestBytes = 8; // length, address, word, command, page number, checksum
constexpr int PageReplyBytes = 38;  // length, address, word, command, 32 bytes, checksum
constexpr int IdentifyBytes = 6 + 9;
// This constant and the next, with IdentifyBytes, feed only the write estimate in MeasureWrite.
constexpr int BlockEdgeBytes = 10 + 6; // begin or finish: address and length; empty reply
constexpr int ChunkBytes = 9 + 6;      // chunk index and count, the data besides; empty reply

// For example, 1000 bytes give 11000 / 115200 ≈ 0.095 s.
double WireSeconds(double bytes) {
    return bytes * BitsPerByte / Baud;
}

// The transfers get a progress sink that shows nothing and never asks to cancel; ProcessEvents
// still runs Qt's event processing when the transfer code calls it.
class TQuietProgress : public ITransferProgress {
  public:
    void SetText(const QString&) override {}
    void SetBarVisible(bool) override {}
    void SetPosition(int) override {}
    void SetCancelVisible(bool) override {}
    bool CancelRequested() override { return false; }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
};

// This gives the user plus system CPU time of this process only. The difference taken around a
// read leaves out the emulator's own CPU time.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct TRun {
    int pages = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    double bareSeconds = 0; // the bare client's best
};

// The same page requests from a bare client (plain reads and writes on the terminal, no retries,
// no checks): what the emulator and the terminal cost by themselves.
double BareRead(const QString& path, uint8_t address, int memorySize) {
    // O_NOCTTY opens the emulator's terminal without making it the controlling terminal.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0) return -1;
    termios t{};
    tcgetattr(fd, &t);
    // Raw mode stops the line discipline from changing bytes, so the frames pass as they are.
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    QElapsedTimer clock;
    clock.start();
    // The loop makes two halves and skips p = 0 in each. For a memorySize of 8192, memorySize / 64
    // is 128, so the pages requested are 1..127 and 129..255.
    for (int half = 0; half < 2; ++half)
        for (int p = 1; p < memorySize / 64; ++p) {
            const int page = half * memorySize / 64 + p;
            const QByteArray request =
                frame::Build(address, CmdReadPage, le::Writer().u16(uint16_t(page)).data());
            if (::write(fd, request.constData(), size_t(request.size())) != request.size()) return -1;
            char reply[PageReplyBytes];
            // The loop reads until a full 38-byte reply has arrived, waiting up to 1 s for each
            // piece. A timeout or a poll error gives -1. The reply's contents are not checked.
            for (int got = 0; got < PageReplyBytes;) {
                pollfd pfd{fd, POLLIN, 0};
                if (poll(&pfd, 1, 1000) <= 0) return -1;
                const ssize_t n = ::read(fd, reply + got, size_t(PageReplyBytes - got));
                if (n > 0) got += int(n);
            }
        }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    ::close(fd);
    return seconds;
}

// Starts the emulator, connects once, then times whole reads of the memory.
TRun Measure(const char* address, bool pacing, int repeats) {
    QProcess sim;
    QStringList args{QStringLiteral("--address"), QString::fromLatin1(address), QStringLiteral("--generate")};
    if (pacing) args << QStringLiteral("--baud-pacing");
    sim.start(QStringLiteral(TRIPCONF_SIM_PATH), args);
    // The emulator's first line on standard output is the path of its terminal. If nothing comes
    // within 5 s, the bench exits.
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "tripconf-sim did not start\n");
        std::exit(1);
    }
    const QString path = QString::fromLocal8Bit(sim.readLine().trimmed());

    // Fixed port discovery with SelectPath makes the link use exactly the emulator's terminal.
    TKS_RS link(std::make_shared<TFixedPortDiscovery>());
    link.SelectPath(path);
    TQuietProgress progress;
    TRun best;
    {
        // The port session ends with this block, before the emulator is terminated.
        TPortSession session(link);
        const std::optional<TConnection> device = ConnectToDevice(link, progress);
        if (!device) std::exit(1);
        for (int i = 0; i < repeats; ++i) {
            QElapsedTimer t;
            const double cpu0 = CpuSeconds();
            t.start();
            const QByteArray image = ReadImageFromDevice(link, progress, *device);
            // The page count is the image size in 32-byte pages; an 8192-byte image gives 256.
            TRun run{int(image.size() / 32), double(t.nsecsElapsed()) / 1e9, CpuSeconds() - cpu0};
            // The best run is the one with the least wall time, and its CPU time is kept with it.
            if (i == 0 || run.seconds < best.seconds) best = run;
        }
        // The link is made inactive before the bare client opens the same terminal.
        link.SetActive(false);
        for (int i = 0; i < repeats; ++i) {
            const double bare = BareRead(path, device->DeviceAddress, int(device->MemorySize));
            // The first bare result is kept even if it is -1. Later results replace it only when
            // they are positive and smaller.
            if (i == 0 || (bare > 0 && bare < best.bareSeconds)) best.bareSeconds = bare;
        }
    }
    sim.terminate();
    sim.waitForFinished(5000);
    return best;
}

// Index 0 holds the plain write and index 1 the write with reading back.
struct TWriteRun {
    double seconds[2] = {};     // without and with the read-back
    double wireSeconds[2] = {}; // their wire limits
    int pagesBack = 0;
};

// Reads the emulator's settings once, then writes them back, each way `repeats` times (best kept).
TWriteRun MeasureWrite(const char* address, int repeats) {
    QProcess sim;
    sim.start(QStringLiteral(TRIPCONF_SIM_PATH),
              {QStringLiteral("--address"), QString::fromLatin1(address), QStringLiteral("--generate"),
               QStringLiteral("--baud-pacing")});
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "tripconf-sim did not start\n");
        std::exit(1);
    }
    const QString path = QString::fromLocal8Bit(sim.readLine().trimmed());
    TKS_RS link(std::make_shared<TFixedPortDiscovery>());
    link.SelectPath(path);
    TQuietProgress progress;
    QTemporaryDir backups;
    TMK model;
    TWriteRun best;
    {
        TPortSession session(link);
        if (!ReadDeviceSettings(link, model, progress)) std::exit(1);
        // What one write puts on the wire: connecting, the fresh read, every block; then the pages read back.
        const TImageHeader header = TImageHeader::FromImage(model.Image);
        QList<TSentBlock> blocks;
        // The estimate starts with identifying and then one 46-byte exchange for each page of the
        // image, since each write reads the memory afresh.
        double sent =
            IdentifyBytes + double(model.Image.size() / PageSize) * (PageRequestBytes + PageReplyBytes);
        for (uint32_t r = 0; r < header.BlockCount; ++r) {
            const TBlockDescriptor& d = header.Blocks[r];
            // Each block is given zero-filled data of its length; the list is built only to pass
            // to PagesHolding.
            blocks.append({int(r), d.Address, QByteArray(int(d.DataLength()), 0)});
            // Each block costs a begin and a finish exchange, one chunk exchange per page-sized
            // piece rounded up, and its data. With a PageSize of 32, a 100-byte block costs 2 × 16
            // + 4 × 15 + 100 = 192 bytes.
            sent += 2 * BlockEdgeBytes + double((d.DataLength() + PageSize - 1) / PageSize) * ChunkBytes +
                    double(d.DataLength());
        }
        best.pagesBack = int(PagesHolding(blocks).size());
        best.wireSeconds[0] = WireSeconds(sent);
        // Reading back adds one 46-byte page exchange for each page that PagesHolding returned.
        best.wireSeconds[1] = WireSeconds(sent + best.pagesBack * (PageRequestBytes + PageReplyBytes));
        // All the plain writes run first, then all the checked ones. Each writes the same model
        // and uses the temporary folder for its backups.
        for (int verify = 0; verify < 2; ++verify)
            for (int i = 0; i < repeats; ++i) {
                QElapsedTimer t;
                t.start();
                WriteDeviceSettings(link, model, progress, backups.path(), verify != 0);
                const double seconds = double(t.nsecsElapsed()) / 1e9;
                if (i == 0 || seconds < best.seconds[verify]) best.seconds[verify] = seconds;
            }
    }
    sim.terminate();
    sim.waitForFinished(5000);
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Three runs by default, because each one moves the whole memory.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    struct TDevice {
        const char* name;
        const char* address;
    };
    const TDevice devices[] = {{"8 KB (0xFC)", "0xFC"}, {"32 KB (0xFE)", "0xFE"}};

    std::printf("Reading with --baud-pacing (best of %d):\n", repeats);
    std::printf("  %-14s %6s %9s %14s %7s %18s\n", "device", "pages", "time, s", "wire limit, s", "ratio",
                "bare client ratio");
    for (const TDevice& d : devices) {
        const TRun r = Measure(d.address, true, repeats);
        // The limit counts only page exchanges: 256 pages × 46 bytes × 11 bits / 115200 ≈ 1.124 s.
        const double limit = r.pages * (PageRequestBytes + PageReplyBytes) * BitsPerByte / Baud;
        // A ratio above 1 is time beyond the wire limit. The bare client's ratio shows what the
        // emulator and the terminal cost by themselves.
        std::printf("  %-14s %6d %9.3f %14.3f %7.3f %18.3f\n", d.name, r.pages, r.seconds, limit,
                    r.seconds / limit, r.bareSeconds / limit);
    }
    std::printf("Reading without pacing (best of %d):\n", repeats);
    std::printf("  %-14s %6s %9s %16s %16s %16s\n", "device", "pages", "time, s", "ms per exchange",
                "CPU ms/exchange", "bare client ms");
    for (const TDevice& d : devices) {
        // Without pacing the line costs nothing, so dividing by the page count gives the cost of
        // one exchange.
        const TRun r = Measure(d.address, false, repeats);
        std::printf("  %-14s %6d %9.3f %16.4f %16.4f %16.4f\n", d.name, r.pages, r.seconds,
                    1000 * r.seconds / r.pages, 1000 * r.cpuSeconds / r.pages,
                    1000 * r.bareSeconds / r.pages);
    }
    std::printf(
        "Writing with --baud-pacing (best of %d), the whole procedure, without and with reading back:\n",
        repeats);
    std::printf("  %-14s %11s %14s %7s %11s %14s %7s %11s %13s %12s\n", "device", "plain, s", "wire limit, s",
                "ratio", "checked, s", "wire limit, s", "ratio", "pages back", "added, s", "added wire");
    for (const TDevice& d : devices) {
        const TWriteRun w = MeasureWrite(d.address, repeats);
        // The last two columns are the differences between checked and plain writes, measured and
        // on the wire.
        std::printf("  %-14s %11.3f %14.3f %7.3f %11.3f %14.3f %7.3f %11d %13.3f %12.3f\n", d.name,
                    w.seconds[0], w.wireSeconds[0], w.seconds[0] / w.wireSeconds[0], w.seconds[1],
                    w.wireSeconds[1], w.seconds[1] / w.wireSeconds[1], w.pagesBack,
                    w.seconds[1] - w.seconds[0], w.wireSeconds[1] - w.wireSeconds[0]);
    }
    return 0;
}
