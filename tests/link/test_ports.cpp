// Port numbers, probing, settings, fallback and the reasons a port does not open.
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/language.h"
#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "support/error_of.h"
#include "support/link_support.h"
#include "support/sim_process.h"

using namespace tc;
using namespace tc::test;

namespace {

// Runs body as a user who may not open `path`: as root in a child process that gave up root, else
// in this process with the terminal's access rights removed. Returns what body returned.
QString WithoutAccessTo(const QString& path, const std::function<QString()>& body) {
    // The path is encoded as the file system expects, and this same form is used for stat and
    // chmod.
    const QByteArray file = QFile::encodeName(path);
    if (geteuid() != 0) {
        struct stat st {};
        stat(file.constData(), &st);
        // Without root, taking away every permission bit is enough to make the terminal fail to
        // open.
        chmod(file.constData(), 0);
        const QString r = body();
        // Only the permission bits, including setuid, setgid and sticky, are restored from the
        // saved mode.
        chmod(file.constData(), st.st_mode & 07777);
        return r;
    }
    int fds[2];
    if (pipe(fds) != 0) return QStringLiteral("pipe failed");
    const pid_t pid = fork();
    // The child drops its supplementary groups, then the group, then the user, in that order,
    // because after setuid it could no longer change the others. If any step fails it reports
    // "setuid failed" instead of running body.
    if (pid == 0) {
        close(fds[0]);
        QByteArray out = "setuid failed";
        if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0) out = body().toUtf8();
        [[maybe_unused]] auto w = write(fds[1], out.constData(), size_t(out.size()));
        // _exit ends the child without running destructors or exit handlers it shares with the
        // parent.
        _exit(0);
    }
    // The parent closes its write end, so that read sees end of file once the child has finished
    // writing.
    close(fds[1]);
    QByteArray out;
    char buf[1024];
    // Reads until end of file; the result is whatever the child wrote, or empty if it wrote
    // nothing.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, n);
    close(fds[0]);
    // Reaps the child so that it does not remain as a zombie.
    waitpid(pid, nullptr, 0);
    return QString::fromUtf8(out);
}

} // namespace

class TestPorts : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetEnglish(false); }

    void portNumbersFollowAStableOrder() {
        auto entry = [](const char* name) {
            TSerialPortEntry e;
            e.portName = QString::fromLatin1(name);
            e.systemLocation = QStringLiteral("/dev/") + e.portName;
            return e;
        };
        // The machine's ports are deliberately out of order, with ttyACM10 placed before ttyACM2.
        const QList<TSerialPortEntry> machine = {entry("ttyS1"),   entry("ttyUSB0"), entry("ttyACM10"),
                                                 entry("rfcomm0"), entry("ttyACM2"), entry("ttyS0")};
        // The extras come first in the given order, then the machine ports by family, ttyACM,
        // ttyUSB, ttyS and rfcomm, each sorted numerically, so ttyACM2 comes before ttyACM10.
        // ttyACM2 is listed both as an extra and as a machine port, yet appears only once.
        const QStringList expected = {"/tmp/sim0",  "/dev/ttyACM2", "/dev/ttyACM10", "/dev/ttyUSB0",
                                      "/dev/ttyS0", "/dev/ttyS1",   "/dev/rfcomm0"};
        QCOMPARE(BuildPortMap({"/tmp/sim0", "/dev/ttyACM2"}, machine), expected);
        QList<TSerialPortEntry> reversed(machine.rbegin(), machine.rend());
        // Reversing the machine list gives the same map, so the numbering does not depend on the
        // listing order.
        QCOMPARE(BuildPortMap({"/tmp/sim0"}, reversed), expected);

        QStringList many;
        for (int i = 0; i < 40; ++i)
            many.append(QStringLiteral("/tmp/p%1").arg(i));
        // Extras beyond MaxPortNumber are cut off, and no machine port fits in after them.
        QCOMPARE(BuildPortMap(many, machine), many.mid(0, MaxPortNumber));
    }

    void comNumberInName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("port");
        QTest::newRow("(COM12)") << "Ordavel USB Serial (COM12)" << 12;
        QTest::newRow("(COM7)") << "Ordavel USB Serial (COM7)" << 7;
        QTest::newRow("port name") << "COM5" << 5;
        // Only one or two digits followed by ")" are read, so COM123 yields 0, not 12.
        QTest::newRow("three digits are not port 12") << "Ordavel (COM123)" << 0;
        // Numbers above 32 and 0 are out of range and yield 0.
        QTest::newRow("above 32") << "Ordavel (COM33)" << 0;
        QTest::newRow("zero") << "Ordavel (COM0)" << 0;
        QTest::newRow("no digit") << "Ordavel (COMx)" << 0;
        QTest::newRow("no COM") << "ttyACM0" << 0;
        // Only the first "COM" in the text is examined; here it is followed by "B", so the later
        // "(COM3)" is never reached.
        QTest::newRow("first COM counts") << "COMBO (COM3)" << 0;
    }
    void comNumberInName() {
        QFETCH(QString, name);
        QFETCH(int, port);
        QCOMPARE(ComNumberInName(name), port);
    }

    void openFailureReasons_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("state");
        // A permission error on a port that exists and is accessible means another program holds
        // it.
        QTest::newRow("held by another program")
            << int(QSerialPort::PermissionError) << true << true << int(TPortState::InUse);
        QTest::newRow("no rights") << int(QSerialPort::PermissionError) << true << false
                                   << int(TPortState::NoPermission);
        QTest::newRow("gone") << int(QSerialPort::DeviceNotFoundError) << true << true
                              << int(TPortState::Missing);
        // A port that does not exist is Missing, whatever error opening it reported.
        QTest::newRow("never there") << int(QSerialPort::PermissionError) << false << false
                                     << int(TPortState::Missing);
        QTest::newRow("other") << int(QSerialPort::OpenError) << true << true << int(TPortState::Failed);
    }
    void openFailureReasons() {
        QFETCH(int, error);
        QFETCH(bool, exists);
        QFETCH(bool, accessible);
        QFETCH(int, state);
        QCOMPARE(int(ClassifyOpenFailure(QSerialPort::SerialPortError(error), exists, accessible)), state);
    }

    // The stored port is not free (gone, or held by another program): the lowest free one opens.
    void fallbackWhenTheStoredPortIsNotFree_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("stored port gone") << false;
        QTest::newRow("stored port held by another program") << true;
    }
    void fallbackWhenTheStoredPortIsNotFree() {
        QFETCH(bool, held);
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        // MissingPort is a path with no device behind it, so the stored port 1 is either gone or
        // held.
        const QString first = held ? a.Path() : MissingPort;
        TKS_RS holder(NoMachinePorts());
        if (held) {
            holder.SelectPath(a.Path());
            holder.SetActive(true);
            QVERIFY(holder.IsOpen());
        }
        // The ini lists first and then b as extra ports, with port 1 stored.
        TPortsIni ini({first, b.Path()}, 1);
        TKS_RS link(NoMachinePorts());
        auto s = ini.Open();
        link.LoadSettings(s);
        // PortState keeps the reason port 1 was skipped after the fallback has opened port 2.
        QCOMPARE(link.PortState(1), held ? TPortState::InUse : TPortState::Missing);
        QCOMPARE(link.PortNumber(), 2);
        QVERIFY(link.IsOpen());
        QCOMPARE(link.PortPath(2), b.Path());
    }

    void storedDeviceWinsOverStoredNumber() {
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        // The third argument stores b's path, which takes precedence over the stored number 1.
        TPortsIni ini({a.Path(), b.Path()}, 1, b.Path());
        TKS_RS link(NoMachinePorts());
        auto s = ini.Open();
        link.LoadSettings(s);
        QCOMPARE(link.PortNumber(), 2);

        // Saved, then the ports renumbered: the same device is found again.
        link.SaveSettings(s);
        link.SetActive(false);
        // Swapping the extra ports renumbers them: b is now port 1.
        s.setValue("RS232/ExtraPorts", QStringList{b.Path(), a.Path()});
        s.sync();
        TKS_RS again(NoMachinePorts());
        again.LoadSettings(s);
        // The saved path, not the saved number, decides which port opens.
        QCOMPARE(again.PortNumber(), 1);
        QCOMPARE(again.PortPath(1), b.Path());
    }

    void settingsKeys() {
        TSimProcess a;
        QVERIFY(a.Start());
        TPortsIni ini({MissingPort, a.Path()});
        TKS_RS link(NoMachinePorts());
        QCOMPARE(link.SettingsSection(), QStringLiteral("RS232"));
        {
            auto s = ini.Open();
            link.LoadSettings(s); // no "Port": the lowest free port
            QCOMPARE(link.PortNumber(), 2);
            link.SaveSettings(s);
        }
        QFile f(ini.File());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(text.contains(QStringLiteral("Port=2\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("PortPath=%1\n").arg(a.Path())), qPrintable(text));
    }

    void numbersOutOfRange() {
        TSimProcess a;
        QVERIFY(a.Start());
        TPortsIni bad({a.Path()}, 33);
        TKS_RS link(NoMachinePorts());
        auto s = bad.Open();
        // 33 is above the highest port number, and LoadSettings throws instead of falling back.
        QVERIFY_THROWS_EXCEPTION(RangeError, link.LoadSettings(s));

        TPortsIni garbage({a.Path()}, QStringLiteral("COM1"));
        auto g = garbage.Open();
        // A value that is not a number is treated as absent.
        link.LoadSettings(g); // not a number: the lowest free port
        QCOMPARE(link.PortNumber(), 1);
        QVERIFY(link.IsOpen());
        // Numbers of 0 and below are ignored; port 1 stays selected and open.
        link.OpenPort(0);
        link.OpenPort(-3);
        QCOMPARE(link.PortNumber(), 1);
        QVERIFY(link.IsOpen());
    }

    void noFreePort() {
        TKS_RS link(NoMachinePorts());
        // With no port at all, PortNumber is 0.
        QCOMPARE(link.PortNumber(), 0);
        QCOMPARE(link.FreePortCount(), 0);
        TPortsIni ini({MissingPort}, 1);
        auto s = ini.Open();
        QCOMPARE(ErrorOf([&] { link.LoadSettings(s); }), QStringLiteral("Can not find free serial port!"));
        QVERIFY(!link.IsOpen());
    }

    void namedPortIsNeverSwapped() {
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        TKS_RS holder(NoMachinePorts());
        holder.SelectPath(a.Path());
        holder.SetActive(true);
        TPortsIni ini({b.Path()});
        TKS_RS link(NoMachinePorts());
        auto s = ini.Open();
        link.LoadSettings(s);
        // SelectPath names one exact port, so when that port is held or missing the link reports
        // it and does not open another.
        link.SelectPath(a.Path());
        SetEnglish(true);
        QCOMPARE(ErrorOf([&] { link.SetActive(true); }),
                 QStringLiteral(
                     "The serial port %1 is in use by another program. Close that program and try again.")
                     .arg(a.Path()));
        QVERIFY(!link.IsOpen());
        link.SelectPath(MissingPort);
        QCOMPARE(ErrorOf([&] { link.SetActive(true); }),
                 QStringLiteral("There is no serial port %1.").arg(MissingPort));
    }

    void portTakenAfterTheScanIsInUse() {
        TSimProcess a;
        QVERIFY(a.Start());
        TPortsIni ini({a.Path()}, 1);
        TKS_RS link(NoMachinePorts());
        auto s = ini.Open();
        // The port is free when the settings are loaded and is taken only afterwards by another
        // link.
        link.LoadSettings(s);
        link.SetActive(false);
        TKS_RS other(NoMachinePorts());
        other.SelectPath(a.Path());
        other.SetActive(true);
        QVERIFY(other.IsOpen());
        const QString error = ErrorOf([&] { link.SetActive(true); });
        // Reopening reports that the port is in use; once it is released, the same link opens it
        // again.
        QCOMPARE(error, link_text::InUse(a.Path()));
        other.SetActive(false);
        link.SetActive(true);
        QVERIFY(link.IsOpen());
    }

    void noPermissionIsReportedNotSwapped() {
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        TPortsIni ini({a.Path(), b.Path()}, 1), onlyA({a.Path()});
        for (const TPortsIni* i : {&ini, &onlyA}) {
            // Gives other users read and search access to the directory and read access to the
            // file, so that the unprivileged child can still read the settings.
            QFile::setPermissions(i->m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther);
            QFile::setPermissions(i->File(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        }
        SetEnglish(true);
        // Runs with no access to A: the ini stores A as port 1 with B as a free alternative, while
        // onlyA lists A alone.
        const QString both = WithoutAccessTo(a.Path(), [&] {
            TKS_RS link(NoMachinePorts());
            auto s = ini.Open();
            QString error = ErrorOf([&] { link.LoadSettings(s); });
            // Appends a marker if any port was opened, so that the assertions below can catch a
            // silent switch to B.
            if (link.IsOpen()) error += QStringLiteral(" (and port %1 opened)").arg(link.PortNumber());
            // With no port free at all, the reason is the missing permission, not a lack of ports.
            TKS_RS alone(NoMachinePorts());
            auto s2 = onlyA.Open();
            alone.LoadSettings(s2);
            // Both results travel back from the child as one string joined by "|".
            return error + "|" + (alone.FreePortCount() == 0 ? alone.NoFreePortMessage() : "a port is free");
        });
        const QString message = both.section('|', 0, 0), noFree = both.section('|', 1);
        const QString head = QStringLiteral("No permission to open the serial port\n%1.").arg(a.Path());
        QVERIFY2(message.startsWith(head), qPrintable(message));
        // The message must name the usermod -aG group command and udev as ways to gain access.
        QVERIFY2(message.contains(QStringLiteral("usermod -aG")) && message.contains("udev"),
                 qPrintable(message));
        // A lack of permission on the stored port must not lead the link to open B instead.
        QVERIFY2(!message.contains(QStringLiteral("opened")), qPrintable(message));
        // Even when no port is free, the no-free-port message starts with the permission reason.
        QVERIFY2(noFree.startsWith(head), qPrintable(noFree));
    }

    void permissionTextsNameTheFix() {
        SetEnglish(false);
        const QString ru = link_text::NoPermission("/dev/ttyACM0", "dialout");
        QVERIFY(ru.contains(QStringLiteral("/dev/ttyACM0")));
        // The group name appears twice in the text, and the rules file is named in it.
        QCOMPARE(ru.count(QStringLiteral("dialout")), 2);
        QVERIFY(ru.contains(QStringLiteral("70-tripconf.rules")));
        SetEnglish(true);
        const QString en = link_text::NoPermission("/dev/ttyACM0", "uucp");
        QCOMPARE(en.count(QStringLiteral("uucp")), 2);
        // The same text in English must differ from the Russian one.
        QVERIFY(en != ru);
    }
};

QTEST_GUILESS_MAIN(TestPorts)
#include "test_ports.moc"
