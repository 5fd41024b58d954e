/*
 * Checks the message boxes the program builds: their title, icon, buttons and default button,
 * keyboard answers on a real box, and the hook that stands in for showing. Before each test init
 * installs a hook that records every message's kind and text and returns m_answer as the answer;
 * cleanup removes it, and tests that need a real box clear it first. main runs under TApplication,
 * so exceptions escaping an event handler are reported through the same ShowError path the hook
 * records.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/errors.h"
#include "common/language.h"
#include "support/shots.h"
#include "ui/app/application_ui.h"
#include "ui/common/message_boxes_ui.h"

using namespace tc;

namespace {
// One recorded message, in the order the hook saw them.
struct Shown {
    MessageKind kind;
    QString text;
};
} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT
    QList<Shown> m_shown;
    // What the hook returns, so it is the answer AskYesNo gets while the hook is in place.
    bool m_answer = true;

  private slots:
    void init() {
        m_shown.clear();
        SetMessageHook([this](MessageKind kind, const QString& text) {
            m_shown.append({kind, text});
            return m_answer;
        });
    }
    void cleanup() { SetMessageHook({}); }

    void boxesLookAsTheToolkitsOwn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        // Kind and icon travel as int through the data table and are cast back in the test.
        QTest::newRow("error") << int(MessageKind::Error) << "Error" << int(QMessageBox::Critical)
                               << QStringList{"OK"};
        QTest::newRow("information") << int(MessageKind::Information) << "Information"
                                     << int(QMessageBox::Information) << QStringList{"OK"};
        QTest::newRow("confirm") << int(MessageKind::Confirm) << "Confirm" << int(QMessageBox::Question)
                                 << QStringList{"&Yes", "&No"};
    }
    void boxesLookAsTheToolkitsOwn() {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QStringList, buttons);
        auto box = CreateMessageBox(MessageKind(kind), "Текст сообщения", nullptr);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->text(), QString("Текст сообщения"));
        QStringList texts;
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
        texts.sort(); // layout order is the platform's
        buttons.sort();
        QCOMPARE(texts, buttons);
        // Confirm boxes default to Yes, the others to OK.
        QCOMPARE(box->defaultButton()->text(), buttons.contains("&Yes") ? QString("&Yes") : QString("OK"));
        SaveShots(MessageKind(kind), title);
    }

    // Every kind goes through the hook, so all four calls are recorded in call order; index 2 is
    // "q1".
    void hookAnswersAndRecords() {
        ShowError("e");
        ShowInformation("i");
        m_answer = false;
        QCOMPARE(AskYesNo("q1"), false);
        m_answer = true;
        QCOMPARE(AskYesNo("q2"), true);
        QCOMPARE(m_shown.size(), 4);
        QCOMPARE(m_shown[0].kind, MessageKind::Error);
        QCOMPARE(m_shown[1].kind, MessageKind::Information);
        QCOMPARE(m_shown[3].kind, MessageKind::Confirm);
        QCOMPARE(m_shown[3].text, QString("q2"));
    }

    void realBoxAnsweredByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Enter takes Yes") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape takes No") << int(Qt::Key_Escape) << false;
        QTest::newRow("mnemonic N") << int(Qt::Key_N) << false;
        QTest::newRow("mnemonic Y") << int(Qt::Key_Y) << true;
    }
    void realBoxAnsweredByKeyboard() {
        QFETCH(int, key);
        QFETCH(bool, expected);
        // With no hook AskYesNo shows a real modal box and blocks in its loop until answered.
        SetMessageHook({});
        bool pressed = false, stuck = false;
        // A zero-delay timer fires only once that modal loop is running, so the box is the active
        // modal widget when the key is sent.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                QTest::keyClick(box, Qt::Key(key));
                pressed = true;
            }
        });
        // Never hang the run when the key did not close the box.
        QTimer::singleShot(3000, this, [&] {
            // A box still open after three seconds means the key did not answer it; closing it
            // lets AskYesNo return so the checks fail instead of hanging.
            if (QWidget* box = QApplication::activeModalWidget()) {
                stuck = true;
                box->close();
            }
        });
        bool answer = AskYesNo("Сохранить?");
        QVERIFY(pressed);
        QVERIFY(!stuck);
        QCOMPARE(answer, expected);
    }

    void escapedErrorIsShownAndTheProgramGoesOn() {
        bool laterRan = false;
        // Both throw out of timer slots; the run must go on, with the tc Error's text and the
        // std::runtime_error's what() each shown as an error box.
        QTimer::singleShot(0, this, [] { throw Error("Файл повреждён"); });
        QTimer::singleShot(0, this, [] { throw std::runtime_error("plain failure"); });
        // Fires after both throwing timers, so its running shows the event loop survived them.
        QTimer::singleShot(5, this, [&] { laterRan = true; });
        QTRY_VERIFY(laterRan);
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].kind, MessageKind::Error);
        QCOMPARE(m_shown[0].text, QString("Файл повреждён"));
        QCOMPARE(m_shown[1].text, QString("plain failure"));
    }

  private:
    // Pictures of the boxes for a look.
    void SaveShots(MessageKind kind, const QString& title) {
        if (!test::ShotsWanted()) return;
        const BiText sample[] = {
            {"Не вижу МК.", "I can not find the device."},
            {"Настройки записаны в МК", "The settings are recorded in the device"},
            {"Возможно, настройки были изменены, но не сохранены на диске. Сохранить?",
             "It is possible that the settings were changed, but not saved to disk. Save it?"}};
        for (bool english : {false, true}) {
            // The sample is picked by int(kind), so its three entries follow the order of the
            // kinds' values.
            auto box = CreateMessageBox(kind, sample[int(kind)].text(english), nullptr);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QVERIFY(test::SaveShot(
                *box, QStringLiteral("message-%1-%2").arg(title.toLower(), english ? "en" : "ru")));
        }
    }
};

// TApplication rather than QTEST_MAIN, so the exception handling tested above is the program's
// own.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TestMessageBoxes test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_message_boxes_ui.moc"
