// tripconf-sim: a trip computer emulated on a pseudo-terminal, with fault injection.
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/files.h"
#include "link/frame_codec.h"
#include "model/image_layout.h"
#include "sim/emulated_device.h"
#include "sim/memory_generator.h"
#include "sim/pty_line.h"
#include "sim/sim_options.h"

using namespace tc;
using namespace tc::sim;

namespace {

// A request's bytes arrive together; a partial frame older than this is noise.
constexpr int StaleFrameMs = 200;

// Self-pipe: OnSignal writes one byte into the write end, and the main loop polls the read end so
// it can stop, hang up and dump.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char c = 1;
    // Only write, which may be called from a signal handler, is used here; a failed write is
    // ignored.
    [[maybe_unused]] auto r = write(g_signalPipe[1], &c, 1);
}

void Say(const QString& text) {
    fprintf(stderr, "tripconf-sim: %s\n", text.toLocal8Bit().constData());
}

QByteArray LoadMemory(const TSimOptions& o) {
    // Without a memory file, the memory is generated from the options.
    if (o.memoryFile.isEmpty()) return GenerateMemory(o.generate);
    QFile f(o.memoryFile);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1: %2").arg(o.memoryFile, f.errorString()));
    const QByteArray data = f.readAll();
    const qsizetype size = o.generate.memorySize;
    // A file of exactly the memory size is used as it is, and one two pages shorter is expanded as
    // an image by MemoryFromImage; any other size is an error.
    if (data.size() == size) return data;
    if (data.size() == size - 2 * PageSize) return MemoryFromImage(data, uint32_t(size));
    throw Error(QStringLiteral("%1 holds %2 bytes; address 0x%3 wants a memory of %4 bytes or an image of %5")
                    .arg(o.memoryFile)
                    .arg(data.size())
                    .arg(o.address, 0, 16)
                    .arg(size)
                    .arg(size - 2 * PageSize));
}

// A dump that cannot be written fails the run: whoever asked for it would otherwise read an old file.
void Dump(const TSimOptions& o, const QByteArray& memory) {
    if (o.dumpFile.isEmpty()) return;
    WriteFileAtomically(o.dumpFile, memory, QStringLiteral("cannot write %1: %2"));
}

QString Hex(const QByteArray& b) {
    return QString::fromLatin1(b.toHex(' '));
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    TSimOptions o;
    try {
        // Bad options exit with 2, --help with 0, and a failure while running with 1.
        o = ParseOptions(args);
    } catch (const Error& why) {
        Say(why.message() + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (o.help) {
        fputs(Usage, stdout);
        return 0;
    }

    try {
        // Before the path is out: whoever reads it may stop us at once, and must get the dump.
        if (pipe(g_signalPipe) != 0) throw Error(QStringLiteral("pipe failed"));
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        // The flags stay zero, so there is no SA_RESTART and a signal interrupts poll. Ignoring
        // SIGPIPE makes a write to a vanished terminal fail instead of ending the process.
        for (int s : {SIGTERM, SIGINT, SIGHUP})
            sigaction(s, &sa, nullptr);
        signal(SIGPIPE, SIG_IGN);

        TEmulatedDevice device(o.address, o.modelCode, LoadMemory(o), o.faults);
        TPtyLine line;
        if (!o.linkPath.isEmpty()) {
            // Any file or link already at the path is removed first; then the path is pointed at
            // the pseudo-terminal.
            QFile::remove(o.linkPath);
            if (!QFile::link(line.Path(), o.linkPath))
                throw Error(QStringLiteral("cannot make the link %1").arg(o.linkPath));
        }
        printf("%s\n", line.Path().toLocal8Bit().constData());
        // Flushed so that a reader waiting on standard output gets the path at once.
        fflush(stdout);

        frame::TFrameDecoder decoder;
        int64_t frameStart = 0;
        bool hungUp = false;
        while (!hungUp) {
            pollfd fds[2] = {{line.Fd(), POLLIN, 0}, {g_signalPipe[0], POLLIN, 0}};
            // The wait is bounded only while part of a frame is held; otherwise the loop sleeps
            // until bytes or a signal arrive.
            const int ready = poll(fds, 2, decoder.HasPartial() ? StaleFrameMs : -1);
            if (ready < 0 && errno != EINTR) throw Error(QStringLiteral("poll failed"));
            // A signal ends the loop at once, even with bytes still unread on the line.
            if (fds[1].revents) break;
            if (ready == 0) {
                // A pause: the partial candidate will not complete, though a frame may stand inside it.
                decoder.Resync();
                if (o.verbose)
                    Say(QStringLiteral("partial frame: %1")
                            .arg(decoder.HasPartial() ? "resynchronised" : "dropped"));
            } else {
                if (!(fds[0].revents & POLLIN)) {
                    usleep(10000); // the terminal side is momentarily gone
                    continue;
                }
                const QByteArray bytes = line.Read();
                if (bytes.isEmpty()) continue;
                // frameStart marks when the first bytes of a frame arrived, for baud pacing.
                if (!decoder.HasPartial()) frameStart = NowNs();
                decoder.Feed(bytes);
            }
            while (auto request = decoder.Next()) {
                const TReply reply = device.Answer(*request);
                if (o.verbose) Say(QStringLiteral("<- %1: %2").arg(Hex(request->bytes), reply.note));
                if (reply.kind == TReply::HangUp) {
                    hungUp = true;
                    break;
                }
                if (reply.kind == TReply::Send) {
                    // The reply cannot start before the request would have finished arriving.
                    int64_t start = NowNs();
                    // A 10-byte request whose first bytes came at T is answered no sooner than T +
                    // 10 × ByteWireNs; the reply delay is then added.
                    if (o.baudPacing) start = qMax(start, frameStart + request->bytes.size() * ByteWireNs);
                    start += int64_t(reply.delayMs) * 1000000;
                    // Without pacing, the delay is served by sleeping here before the write.
                    if (!o.baudPacing && reply.delayMs > 0) usleep(useconds_t(reply.delayMs) * 1000);
                    line.Write(reply.bytes, reply.sendBytes, o.baudPacing, start);
                    if (o.verbose) Say(QStringLiteral("-> %1").arg(Hex(reply.bytes.left(reply.sendBytes))));
                }
                // A following frame already in the decoder is timed from the end of this one.
                frameStart = NowNs();
            }
        }
        // Both a signal and a hang-up arrive here, so the dump is written either way.
        line.HangUp();
        if (!o.linkPath.isEmpty()) QFile::remove(o.linkPath);
        Dump(o, device.Memory());
    } catch (const std::exception& e) {
        Say(ErrorText(e));
        return 1;
    }
    return 0;
}
