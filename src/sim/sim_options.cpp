/*
 * Turns tripconf-sim's command-line arguments into a TSimOptions, starting from the struct's
 * defaults. Flags without a value set booleans directly. Options that take a value are looked up
 * in a table of setters, which check ranges through Number and store into the options; a setter's
 * error is rethrown with the option's name in front. After the loop, the generated memory's size
 * and model code are copied from the final address and model, so their order on the line does not
 * matter. Usage is the help text for the same options.
 */
#include "sim/sim_options.h"

#include <algorithm>
#include <functional>
#include <map>

#include "common/errors.h"
#include "common/number_text.h"
#include "link/wire_commands.h"

namespace tc::sim {

const char* const Usage = R"(usage: tripconf-sim [OPTIONS]
Emulates a trip computer on a pseudo-terminal. The first line of standard output is the terminal's
path; open it at 115200 baud. Ends on SIGTERM or SIGINT (Ctrl-C).

Device:
  --address ADDR          frame address: 0xFC or 0xFD (8192-byte memory), 0xFE (32768); default 0xFC
  --model CODE            model code in the identify reply; default 1
  --memory FILE           memory contents: the whole memory (8192 or 32768 bytes) or an image as the
                          program reads it (8128 or 32704 bytes)
  --generate              make the memory up (the default without --memory):
    --variant N           hardware variant in the header; default 0
    --protocol-index N    protocol index in block 10; default 0
    --seed N              seed of the generated contents; default 1
  --link PATH             also reach the terminal through the symbolic link PATH
  --dump-on-exit FILE     write the memory to FILE when the emulator ends
Faults (requests and replies are counted from 1):
  --busy-first N          answer the first N requests with busy
  --bad-checksum-every K  spoil the checksum of every K-th reply
  --drop-every K          leave every K-th request unanswered
  --reply-delay MS        wait MS milliseconds before each reply
  --cut-every K           send only the first half of every K-th reply
  --hangup-after N        answer N requests, then hang up like an unplugged cable
  --corrupt-write-every K store a wrong first byte of every K-th written chunk, acknowledged as usual
Timing and log:
  --baud-pacing           take the wire time of each byte at 115200 baud, 11 bits a byte
  --verbose               log requests and replies on standard error
  --help
)";

namespace {

// Accepts only text that ParseInteger reads and that lies from min to max inclusive. The message
// leaves out the option's name, which ParseOptions adds in front.
long long Number(const QString& text, long long min, long long max) {
    const std::optional<long long> v = ParseInteger(text);
    if (!v || *v < min || *v > max)
        throw Error(QStringLiteral("wants a number from %1 to %2, not \"%3\"").arg(min).arg(max).arg(text));
    return *v;
}

} // namespace

TSimOptions ParseOptions(const QStringList& args) {
    TSimOptions o;
    bool generate = false;
    using Setter = std::function<void(const QString&)>;
    // Builds a setter for an integer fault field with the given lower bound and a fixed upper
    // bound of 1000000000. Each "every K" option gets a minimum of 1, so 0 is refused for them.
    // The setter holds a reference into o, so the table must not outlive o.
    auto count = [](int& field, long long min) {
        return [&field, min](const QString& v) { field = int(Number(v, min, 1000000000)); };
    };
    // Options that take a value.
    const std::map<QString, Setter> valued = {
        {"address",
         [&](const QString& v) {
             // The range check comes first, so an out-of-range value gets the general number
             // message. Only a number that is also in DeviceAddresses is stored.
             const auto a = Number(v, 0, 255);
             if (std::find(std::begin(DeviceAddresses), std::end(DeviceAddresses), a) ==
                 std::end(DeviceAddresses))
                 throw Error(QStringLiteral("is 0xFC, 0xFD or 0xFE"));
             o.address = uint8_t(a);
         }},
        {"model", [&](const QString& v) { o.modelCode = uint16_t(Number(v, 0, 0xFFFF)); }},
        {"memory", [&](const QString& v) { o.memoryFile = v; }},
        {"variant",
         [&](const QString& v) { o.generate.hardwareVariant = uint32_t(Number(v, 0, 0xFFFFFFFF)); }},
        {"protocol-index",
         [&](const QString& v) { o.generate.protocolIndex = uint16_t(Number(v, 0, 0xFFFF)); }},
        {"seed", [&](const QString& v) { o.generate.seed = uint32_t(Number(v, 0, 0xFFFFFFFF)); }},
        {"link", [&](const QString& v) { o.linkPath = v; }},
        {"dump-on-exit", [&](const QString& v) { o.dumpFile = v; }},
        {"busy-first", count(o.faults.busyFirst, 0)},
        {"bad-checksum-every", count(o.faults.badChecksumEvery, 1)},
        {"drop-every", count(o.faults.dropEvery, 1)},
        {"reply-delay", count(o.faults.replyDelayMs, 0)},
        {"cut-every", count(o.faults.cutEvery, 1)},
        {"hangup-after", count(o.faults.hangupAfter, 0)},
        {"corrupt-write-every", count(o.faults.corruptWriteEvery, 1)},
    };
    // Every argument must begin with "--". A value comes either after "=" in the same argument or
    // as the next argument, so "--seed=7" and "--seed 7" both set the seed to 7.
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        if (!name.startsWith(QLatin1String("--")))
            throw Error(QStringLiteral("unexpected argument \"%1\"").arg(name));
        name = name.mid(2);
        QString value;
        const qsizetype eq = name.indexOf('=');
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        // Flags are matched before the table. A flag written with "=value" still sets its boolean
        // and ignores the value: "--verbose=x" simply turns logging on.
        if (name == QLatin1String("generate"))
            generate = true;
        else if (name == QLatin1String("baud-pacing"))
            o.baudPacing = true;
        else if (name == QLatin1String("verbose"))
            o.verbose = true;
        else if (name == QLatin1String("help"))
            o.help = true;
        else if (auto it = valued.find(name); it != valued.end()) {
            // Without "=", the next argument is taken as the value even if it starts with "--".
            // For example, "--link --verbose" sets linkPath to "--verbose".
            if (eq < 0) {
                if (i + 1 >= args.size()) throw Error(QStringLiteral("--%1 needs a value").arg(name));
                value = args[++i];
            }
            // For example, "--drop-every 0" reports "--drop-every wants a number from 1 to
            // 1000000000, not "0"".
            try {
                it->second(value);
            } catch (const Error& why) {
                throw Error(QStringLiteral("--%1 %2").arg(name, why.message()));
            }
        } else {
            throw Error(QStringLiteral("unknown option --%1").arg(name));
        }
    }
    // Only an explicit --generate clashes with --memory. With neither option, memoryFile stays
    // empty and the memory is generated.
    if (generate && !o.memoryFile.isEmpty())
        throw Error(QStringLiteral("--generate and --memory exclude each other"));
    // Derived here rather than in the address setter, so the size follows the last --address
    // given.
    o.generate.memorySize = MemorySizeAt(o.address);
    o.generate.modelCode = o.modelCode;
    return o;
}

} // namespace tc::sim
