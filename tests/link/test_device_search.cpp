// FindDevice over fake port listings, with emulators behind the listed ports.
#include <QTest>

#include "common/language.h"
#include "link/device_protocol.h"
#include "link/device_search.h"
#include "link/link_texts.h"
#include "support/error_of.h"
#include "support/sim_process.h"

using namespace tc;
using tc::test::ErrorOf;
using tc::test::TSimProcess;

namespace {

// A listing that counts how often it was asked.
class TCountingDiscovery : public TFixedPortDiscovery {
  public:
    using TFixedPortDiscovery::TFixedPortDiscovery;
    // Counts every listing request, including any made while the link is being built; the test
    // therefore compares against the count taken after construction.
    QList<TSerialPortEntry> Ports() const override {
        ++calls;
        return TFixedPortDiscovery::Ports();
    }
    // Mutable because Ports() is const; it is read only by the tests.
    mutable int calls = 0;
};

// A listed port; "$A" and "$B" in a location stand for the two emulators' terminals.
struct TEntry {
    // An empty location makes the entry a port with no path of its own; the search then has to
    // reach an emulator through a COM number in the port name or description.
    QString location, portName, manufacturer, description;
    // The defaults are the device's USB identity, so a row names vendor and product only to test a
    // different one.
    uint16_t vendor = DeviceUsbVendor, product = DeviceUsbProduct;
};

// Only the first "$A" and "$B" are substituted, in that order, into a copy, so the row's own text
// stays intact for later rows. hasIds is always set, so even Plain entries carry ids, with the
// value 0.
TSerialPortEntry Make(const TEntry& t, const QString& a, const QString& b) {
    TSerialPortEntry e;
    e.systemLocation = QString(t.location).replace("$A", a).replace("$B", b);
    e.portName = t.portName;
    e.manufacturer = t.manufacturer;
    e.description = t.description;
    e.hasIds = true;
    e.vendorId = t.vendor;
    e.productId = t.product;
    return e;
}

// Plain serial ports (no USB identity) that give the emulators port numbers 1 and 2.
TEntry Plain(const char* location, const char* name) {
    // The ids are given as 0 explicitly to override the device defaults, so these entries never
    // match by USB identity.
    return {location, name, {}, {}, 0, 0};
}

} // namespace

// Required so that QTest can hold QList<TEntry> in a data column.
Q_DECLARE_METATYPE(QList<TEntry>)

class TestDeviceSearch : public QObject {
    Q_OBJECT
  private slots:
    // Runs after every test function, so a test that switched to English does not leak that into
    // the next.
    void cleanup() { SetEnglish(false); }

    // With searching off, FindDevice must neither consult the listing nor open a port.
    void searchOffTouchesNothing() {
        auto listing = std::make_shared<TCountingDiscovery>();
        TKS_RS link(listing);
        const int calls = listing->calls;
        FindDevice(link, false);
        QCOMPARE(listing->calls, calls);
        QVERIFY(!link.IsOpen());
    }

    // Each row lists ports; `found` is the emulator that must end up selected and open ("" for none).
    void search_data() {
        // holdA makes a second link take emulator A first, so the search sees that port as busy.
        QTest::addColumn<QList<TEntry>>("entries");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("holdA");
        const char* acm = "ttyACM0";
        // A match needs the maker's name in the description or the manufacturer, and the device's
        // vendor and product ids.
        QTest::newRow("maker in the description")
            << QList<TEntry>{{"$A", acm, "Microchip", "Ordavel MK"}} << "A" << false;
        QTest::newRow("maker in the manufacturer")
            << QList<TEntry>{{"$A", acm, "Ordavel", "CDC RS-232"}} << "A" << false;
        // The ids alone are not enough: without the name nothing is found.
        QTest::newRow("without the maker's name")
            << QList<TEntry>{{"$A", acm, "Microchip", "CDC RS-232 (COM1)"}} << "" << false;
        // The name is compared case-sensitively.
        QTest::newRow("maker's name in lower case")
            << QList<TEntry>{{"$A", acm, "ordavel", "ordavel mk"}} << "" << false;
        // The name with foreign ids does not match either.
        QTest::newRow("another vendor")
            << QList<TEntry>{{"$A", acm, "Ordavel", "Ordavel MK", 0x0403, 0x6001}} << "" << false;
        // A matching entry whose path does not exist is passed over, and the next match is used.
        QTest::newRow("first device's port is gone")
            << QList<TEntry>{{"/dev/tripconf-test-gone", "ttyACM0", "", "Ordavel MK"},
                             {"$B", "ttyACM1", "", "Ordavel MK"}}
            << "B" << false;
        QTest::newRow("first device's port is held by another program")
            << QList<TEntry>{{"$A", "ttyACM0", "", "Ordavel MK"}, {"$B", "ttyACM1", "", "Ordavel MK"}} << "B"
            << true;
        // The entry with no path is resolved by its "(COM2)" to port number 2, which Plain's two
        // entries give to emulator B.
        QTest::newRow("friendly name (COM2)")
            << QList<TEntry>{Plain("$A", "ttyS0"), Plain("$B", "ttyS1"), {"", "", "", "Ordavel USB (COM2)"}}
            << "B" << false;
        // The bare port name "COM1" resolves to port number 1, which is emulator A.
        QTest::newRow("port name COM1")
            << QList<TEntry>{Plain("$A", "ttyS0"), Plain("$B", "ttyS1"), {"", "COM1", "", "Ordavel USB"}}
            << "A" << false;
        // "COM123" yields no number at all, not a truncated 12, so nothing is found.
        QTest::newRow("three-digit COM123 is not port 12")
            << QList<TEntry>{Plain("$A", "ttyS0"), Plain("$B", "ttyS1"), {"", "", "", "Ordavel USB (COM123)"}}
            << "" << false;
    }
    void search() {
        QFETCH(QList<TEntry>, entries);
        QFETCH(QString, found);
        QFETCH(bool, holdA);
        // Two separate emulators, so a row can tell from the resulting path which one the search
        // picked.
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        auto listing = std::make_shared<TFixedPortDiscovery>();
        QList<TSerialPortEntry> ports;
        for (const TEntry& t : entries)
            ports.append(Make(t, a.Path(), b.Path()));
        listing->SetPorts(ports);
        // The holder is built before the searching link and stays alive for the whole test, so A
        // remains held during the search.
        TKS_RS holder(std::make_shared<TFixedPortDiscovery>());
        if (holdA) {
            holder.SelectPath(a.Path());
            holder.SetActive(true);
        }
        TKS_RS link(listing);
        // Recorded so that a failed search can be shown to leave the selected port number
        // unchanged.
        const int before = link.PortNumber();
        SetEnglish(true);
        // ErrorOf yields the message of the thrown error, or an empty string when nothing was
        // thrown.
        const QString error = ErrorOf([&] { FindDevice(link, true); });
        if (found.isEmpty()) {
            QCOMPARE(error, QStringLiteral("I can not find the device."));
            QVERIFY(!link.IsOpen());
            QCOMPARE(link.PortNumber(), before);
        } else {
            QCOMPARE(error, QString());
            QVERIFY(link.IsOpen());
            // The port is checked by its path rather than its number, because the numbers depend
            // on the order of the listing.
            QCOMPARE(link.PortPath(link.PortNumber()), found == "A" ? a.Path() : b.Path());
            // The port it found talks.
            link.FirstByteTimeout = 200;
            // If the chosen port did not lead to a live emulator, Request would throw and fail the
            // test.
            link.Request(0xFC, CmdIdentify);
        }
    }

    void notFoundInRussian() {
        // An empty listing, so the search can only fail; the message is checked in the non-English
        // language.
        TKS_RS link(std::make_shared<TFixedPortDiscovery>());
        SetEnglish(false);
        try {
            FindDevice(link, true);
            QFAIL("found a device in an empty listing");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QString::fromUtf8("Не вижу МК."));
        }
    }

    void aDevicePortHeldByAnotherProgramIsNamed() {
        // Another port is free, so the search passes the device's port over for it and goes on; the
        // user must learn why the device was not found rather than only that it was not.
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        TKS_RS holder(std::make_shared<TFixedPortDiscovery>());
        holder.SelectPath(a.Path());
        holder.SetActive(true);
        // A is the only entry matching the device, and it is held; B is a plain port that is free.
        auto listing = std::make_shared<TFixedPortDiscovery>(
            QList<TSerialPortEntry>{Make({"$A", "ttyACM0", "", "Ordavel MK"}, a.Path(), b.Path()),
                                    Make(Plain("$B", "ttyS0"), a.Path(), b.Path())});
        TKS_RS link(listing);
        SetEnglish(true);
        try {
            FindDevice(link, true);
            QFAIL("found a device on a held port");
        } catch (const Error& e) {
            // The reason A was skipped comes first, on its own line, followed by the not-found
            // text.
            QCOMPARE(e.message(),
                     link_text::InUse(a.Path()) + QStringLiteral("\nI can not find the device."));
        }
        // The search must not settle on the free plain port B instead.
        QVERIFY(!link.IsOpen());
    }

    void noFreePortIsToldBeforeNotFound() {
        // The device is listed, but every port is taken: the user learns all of it in one message.
        TSimProcess a;
        QVERIFY(a.Start());
        TKS_RS holder(std::make_shared<TFixedPortDiscovery>());
        holder.SelectPath(a.Path());
        holder.SetActive(true);
        // The listing's only port is the held device port, so no port is free at all; the missing
        // "$B" path is simply empty.
        auto listing = std::make_shared<TFixedPortDiscovery>(
            QList<TSerialPortEntry>{Make({"$A", "ttyACM0", "", "Ordavel MK"}, a.Path(), {})});
        TKS_RS link(listing);
        SetEnglish(true);
        try {
            FindDevice(link, true);
            QFAIL("found a device on a held port");
        } catch (const Error& e) {
            // Three reasons in order: the held port, the lack of a free port, and not finding the
            // device.
            QCOMPARE(e.message(),
                     link_text::InUse(a.Path()) +
                         QStringLiteral("\nCan not find free serial port!\nI can not find the device."));
        }
    }
};

QTEST_GUILESS_MAIN(TestDeviceSearch)
#include "test_device_search.moc"
