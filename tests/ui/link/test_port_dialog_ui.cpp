// The port dialog over emulators' terminals; pictures of it and of the permission message.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "common/language.h"
#include "link/device_protocol.h"
#include "link/link_texts.h"
#include "support/link_support.h"
#include "support/shots.h"
#include "support/sim_process.h"
#include "ui/link/port_select_dlg.h"

using namespace tc;
using namespace tc::test;

namespace {

// Runs `act` on the port dialog once it is up (the dialog is modal, so this is queued first).
void WhenDialogShows(const std::function<void(TKS_RS232_SetNumDlg&)>& act) {
    // The timer polls every 10 ms because the dialog is modal: SelectPortDialog blocks in its own
    // loop, and only a repeating check catches the moment the dialog becomes active. The timer has
    // no parent and lives until deleteLater, so it keeps polling until a port dialog shows.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // Only a modal widget of the port dialog's type counts, so any other modal window is
        // passed over.
        if (auto* d = qobject_cast<TKS_RS232_SetNumDlg*>(QApplication::activeModalWidget())) {
            // Stopping and scheduling deletion before act keeps the callback from running twice
            // for the same dialog while act clicks buttons.
            poll->stop();
            poll->deleteLater();
            act(*d);
        }
    });
    poll->start(10);
}

// Gathers the item texts in order, so a test can compare the whole list in one check.
QStringList Entries(const QComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out.append(c.itemText(i));
    return out;
}

} // namespace

class TestPortDialog : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { SetEnglish(false); }

    void choosingAnotherPort() {
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        TKS_RS link(NoMachinePorts());
        // COM2 names a missing port and port 3 is remembered, so the list must drop COM2 while
        // keeping the numbers COM1 and COM3.
        TPortsIni({a.Path(), MissingPort, b.Path()}, 3).LoadInto(link);
        QStringList seen;
        int selected = -1;
        WhenDialogShows([&](TKS_RS232_SetNumDlg& d) {
            seen = Entries(*d.PCB);
            selected = d.PCB->currentIndex();
            QCOMPARE(d.windowTitle(), QStringLiteral("Port number selection"));
            QCOMPARE(d.Label1->text(), QStringLiteral("Select serial port"));
            // Picking index 0 (COM1) and pressing OK must switch the link to port 1 and open it.
            d.PCB->setCurrentIndex(0);
            d.OKBtn->click();
        });
        // Blocks in the modal dialog until the queued callback presses a button.
        SelectPortDialog(link);
        QCOMPARE(seen, (QStringList{"COM1   " + a.Path(), "COM3   " + b.Path()}));
        // The remembered port 3 is the second entry once COM2 is dropped, so index 1 is selected.
        QCOMPARE(selected, 1);
        QCOMPARE(link.PortNumber(), 1);
        QVERIFY(link.IsOpen());
    }

    void cancelKeepsAndReopensThePort() {
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        TKS_RS link(NoMachinePorts());
        TPortsIni({a.Path(), b.Path()}, 2).LoadInto(link);
        // The link is made inactive before the dialog so that the check below shows Cancel opening
        // it again.
        link.SetActive(false);
        WhenDialogShows([](TKS_RS232_SetNumDlg& d) {
            d.PCB->setCurrentIndex(0);
            d.CancelBtn->click();
        });
        SelectPortDialog(link);
        // Cancel drops the change to index 0: the port stays 2 and the link is open once more.
        QCOMPARE(link.PortNumber(), 2);
        QVERIFY(link.IsOpen());
    }

    // Another program holds the remembered port: it stays in the list, marked and selected, and Cancel
    // neither switches the port nor falls back to another one.
    void currentPortTakenStaysListed_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("ru") << false;
        QTest::newRow("en") << true;
    }
    void currentPortTakenStaysListed() {
        QFETCH(bool, english);
        SetEnglish(english);
        TSimProcess a, b;
        QVERIFY(a.Start() && b.Start());
        TKS_RS link(NoMachinePorts());
        TPortsIni ini({a.Path(), b.Path()}, 2);
        ini.LoadInto(link);
        link.SetActive(false);
        // A second link opens b's path and holds it, so the remembered port 2 is taken by another
        // user.
        TKS_RS other(NoMachinePorts());
        other.SelectPath(b.Path());
        other.SetActive(true);
        QStringList seen;
        int selected = -1;
        WhenDialogShows([&](TKS_RS232_SetNumDlg& d) {
            seen = Entries(*d.PCB);
            selected = d.PCB->currentIndex();
            QVERIFY(SaveShot(d, QStringLiteral("port_dialog_in_use_%1").arg(english ? "en" : "ru")));
            d.PCB->setCurrentIndex(0);
            d.CancelBtn->click();
        });
        SelectPortDialog(link);
        // The mark appended after the path follows the language under test.
        const QString mark = english ? "(in use by another program)" : "(занят другой программой)";
        QCOMPARE(seen, (QStringList{"COM1   " + a.Path(), "COM2   " + b.Path() + "   " + mark}));
        QCOMPARE(selected, 1);
        QCOMPARE(link.PortNumber(), 2);
        QCOMPARE(link.RememberedPort(), 2);
        // The taken port is neither opened nor swapped for COM1; it stays both the current and the
        // remembered port.
        QVERIFY(!link.IsOpen());
        // Saving settings afterwards must still write port 2 with b's path.
        auto s = ini.Open();
        link.SaveSettings(s);
        s.sync();
        QCOMPARE(s.value("RS232/Port").toInt(), 2);
        QCOMPARE(s.value("RS232/PortPath").toString(), b.Path());
    }

    void centredOnTheScreen() {
        TSimProcess a;
        QVERIFY(a.Start());
        TKS_RS link(NoMachinePorts());
        TPortsIni({a.Path()}, 1).LoadInto(link);
        QWidget owner; // a small window in a corner: centring on it would put the dialog there
        owner.setGeometry(10, 10, 200, 120);
        owner.show();
        QPoint centre, screenCentre;
        WhenDialogShows([&](TKS_RS232_SetNumDlg& d) {
            centre = d.geometry().center();
            screenCentre = d.screen()->availableGeometry().center();
            d.CancelBtn->click();
        });
        // The owner is passed, yet the check expects the dialog centred on its screen and not on
        // that small window.
        SelectPortDialog(link, &owner);
        // A few pixels of slack allow for rounding when the geometry is halved.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("dialog centre %1,%2, screen centre %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
    }

    void noFreePortNoDialog() {
        TKS_RS link(NoMachinePorts());
        try {
            // With no port at all the call must throw; QFAIL is reached only if it returns.
            SelectPortDialog(link);
            QFAIL("a dialog without ports");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Can not find free serial port!"));
        }
    }

    void pictures_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("ru") << false;
        QTest::newRow("en") << true;
    }
    void pictures() {
        QFETCH(bool, english);
        SetEnglish(english);
        const QString lang = english ? "en" : "ru";
        TKS_RS232_SetNumDlg dialog;
        // The second port is added with its flag true and the others false, so the pictures show
        // both kinds of entry.
        dialog.AddPort(1, "/dev/ttyACM0", false);
        dialog.AddPort(2, "/dev/ttyUSB0", true);
        dialog.AddPort(3, "/dev/ttyS0", false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The combo must be at least as wide as it asks to be, so no entry is cut off in the
        // picture.
        QVERIFY(dialog.PCB->width() >= dialog.PCB->sizeHint().width());
        QVERIFY(SaveShot(dialog, QStringLiteral("port_dialog_%1").arg(lang)));
        dialog.PCB->showPopup();
        // The open list is a window of its own, so the picture is taken of the view's window and
        // not of the dialog.
        QVERIFY(SaveShot(*dialog.PCB->view()->window(), QStringLiteral("port_dialog_list_%1").arg(lang)));
        dialog.PCB->hidePopup();

        // The permission message as the error box will show it.
        QMessageBox box(QMessageBox::Critical, "Error", link_text::NoPermission("/dev/ttyACM0", "dialout"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(SaveShot(box, QStringLiteral("permission_message_%1").arg(lang)));
        // The same box is reused for the in-use text, taking a second picture without a new
        // window.
        box.setText(link_text::InUse("/dev/ttyACM0"));
        QVERIFY(SaveShot(box, QStringLiteral("in_use_message_%1").arg(lang)));
    }
};

QTEST_MAIN(TestPortDialog)
#include "test_port_dialog_ui.moc"
