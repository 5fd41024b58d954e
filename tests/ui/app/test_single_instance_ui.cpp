#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "appconfig/single_instance.h"
#include "model/settings_file.h"
#include "support/bytes_compare.h"
#include "support/settings_image.h"

using namespace tc;

namespace {

void StartCopy(QProcess& p, const QString& program, const QStringList& args = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    p.start();
}

// Starts a copy that will hold the lock, and waits until it listens: it writes its settings file only at
// its first show, after it took the lock and began listening, so one left by an earlier copy is removed.
void StartFirstCopy(QProcess& p, const QString& program, const QString& ini, const QStringList& args = {}) {
    QFile::remove(ini);
    StartCopy(p, program, args);
    QVERIFY(p.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ini), 15000);
}

void Stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(5000);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_program, m_ini;

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // A name of its own, so its lock meets no other copy on this machine.
        m_program =
            m_dir.filePath(QStringLiteral("tripconf-guard-%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(QFile::copy(QStringLiteral(TRIPCONF_APP_PATH), m_program));
        m_ini = m_program + QStringLiteral(".ini");
    }

    void secondCopyEndsSilentlyAndTouchesNothing() {
        QProcess first;
        StartFirstCopy(first, m_program, m_ini);
        if (QTest::currentTestFailed()) return;
        const QByteArray before = tc::test::ReadRaw(m_ini);
        const QDateTime modified = QFileInfo(m_ini).lastModified();

        QProcess second;
        StartCopy(second, m_program);
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());

        QCOMPARE(tc::test::ReadRaw(m_ini), before);
        QCOMPARE(QFileInfo(m_ini).lastModified(), modified);
        QTest::qWait(300);
        QCOMPARE(first.state(), QProcess::Running);
        Stop(first);
    }

    void lockOfAKilledCopyDoesNotBlockTheNext() {
        // The previous copy was killed: its lock file names a process that no longer runs.
        QVERIFY(QFileInfo::exists(TSingleInstance::LockPath(QFileInfo(m_program).fileName())));
        QProcess next;
        StartCopy(next, m_program);
        QVERIFY(next.waitForStarted(5000));
        QVERIFY(!next.waitForFinished(2000));
        QCOMPARE(next.state(), QProcess::Running);
        Stop(next);
    }

    void guardInProcess() {
        const QString name = QStringLiteral("tripconf-guard-test-%1").arg(QCoreApplication::applicationPid());
        auto first = std::make_unique<TSingleInstance>(name);
        QVERIFY(first->IsFirst());
        QVERIFY(!TSingleInstance(name).IsFirst());
        first.reset();
        QVERIFY(TSingleInstance(name).IsFirst());
    }

    // A later copy reaches the first through the socket beside the lock; with nobody listening it
    // learns so rather than waiting.
    void laterCopyActivatesTheFirst() {
        const QString name = QStringLiteral("tripconf-raise-test-%1").arg(QCoreApplication::applicationPid());
        auto first = std::make_unique<TSingleInstance>(name);
        QVERIFY(first->IsFirst());
        QVERIFY(!TSingleInstance(name).ActivateFirst(500)); // not listening yet
        int activations = 0;
        QVERIFY(first->Listen([&](const QString&) {
            ++activations;
            return THandOver::Accepted;
        }));
        TSingleInstance second(name);
        QVERIFY(!second.IsFirst());
        QVERIFY(!second.Listen([](const QString&) { return THandOver::Accepted; }));
        QVERIFY(second.ActivateFirst());
        QTRY_COMPARE(activations, 1);
        QVERIFY(second.ActivateFirst());
        QTRY_COMPARE(activations, 2);
        first.reset();
        QVERIFY(!second.ActivateFirst(500));
    }

    // A file handed over reaches the first copy whole, whatever its name holds, and its answer comes back;
    // a first copy that does not listen or answer leaves the later one waiting no longer than it said.
    void laterCopyHandsAFileOver() {
        const QString name = QStringLiteral("tripconf-hand-test-%1").arg(QCoreApplication::applicationPid());
        auto first = std::make_unique<TSingleInstance>(name);
        TSingleInstance second(name);
        QCOMPARE(second.HandOver(QStringLiteral("/a.ordvp"), 500), THandOver::NoAnswer);
        QStringList got;
        THandOver answer = THandOver::Accepted;
        QVERIFY(first->Listen([&](const QString& file) {
            got << file;
            return file.isEmpty() ? THandOver::Accepted : answer;
        }));
        const QString odd = QString::fromUtf8("/tmp/a folder/файл 100%20\nactivate\n.ordvp");
        for (THandOver a : {THandOver::Accepted, THandOver::Busy, THandOver::InDialog}) {
            answer = a;
            QCOMPARE(second.HandOver(odd), a);
        }
        QCOMPARE(got, QStringList(3, odd));
        QVERIFY(second.ActivateFirst()); // a bare "show yourself" as before
        QTRY_COMPARE(got.size(), 4);
        QCOMPARE(got.last(), QString());

        answer = THandOver::NoAnswer;
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(second.HandOver(odd, 300), THandOver::NoAnswer);
        QVERIFY(waited.elapsed() < 3000);
        first.reset();
        QCOMPARE(second.HandOver(odd, 300), THandOver::NoAnswer);
    }

    // The real program started with a file while a copy runs: the file goes to that copy, and the second
    // copy ends at once without touching the settings file.
    void secondStartHandsItsFileOver() {
        QProcess first;
        StartFirstCopy(first, m_program, m_ini);
        if (QTest::currentTestFailed()) return;
        const QByteArray before = tc::test::ReadRaw(m_ini);
        const QString file = m_dir.filePath(QStringLiteral("handed.ordvp"));
        WriteSettingsFile(file, 1, tc::test::MakeImage(8128, tc::test::StandardLayout()));

        QProcess second;
        second.setWorkingDirectory(m_dir.path()); // a name relative to where it was started
        StartCopy(second, m_program, {QStringLiteral("handed.ordvp")});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(tc::test::ReadRaw(m_ini), before);
        QTest::qWait(300);
        QCOMPARE(first.state(), QProcess::Running);
        Stop(first);
    }

    // Started with a file, the program opens it at once: this one does not look like settings, so it asks,
    // and while it asks a later start with a file is told that a window is open.
    void fileNamedAtStartIsOpened() {
        const QString odd = m_dir.filePath(QStringLiteral("odd.ordvp"));
        QVERIFY(tc::test::WriteRaw(odd, QByteArray("not settings at all")));
        QProcess first;
        StartFirstCopy(first, m_program, m_ini, {odd});
        if (QTest::currentTestFailed()) return;
        QTest::qWait(1500);

        QProcess second;
        StartCopy(second, m_program, {odd});
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += second.readAllStandardError()).contains("открыто окно"), 15000);
        // Its box is up: it ends only when the user has read it.
        QCOMPARE(second.state(), QProcess::Running);
        Stop(second);
        Stop(first);
    }

    // A copy holds the lock but never answers (hung, or from before the hand-over): the later copy says so
    // in the language of the settings file.
    void silentCopyIsReported() {
        QVERIFY(tc::test::WriteRaw(m_ini, "[Common]\nEnglishVersion=1\n"));
        const QDateTime modified = QFileInfo(m_ini).lastModified();
        TSingleInstance holder(QFileInfo(m_program).fileName());
        QVERIFY(holder.IsFirst());
        QProcess second;
        StartCopy(second, m_program, {QStringLiteral("/tmp/x.ordvp")});
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += second.readAllStandardError()).contains("does not answer"), 15000);
        QVERIFY2(err.contains("The file /tmp/x.ordvp was not opened."), err.constData());
        QCOMPARE(second.state(), QProcess::Running);
        Stop(second);
        QCOMPARE(QFileInfo(m_ini).lastModified(), modified);
    }

#ifdef Q_OS_UNIX
    void anotherUsersCopyDoesNotStopThisOne() {
        // Held in the temporary folder every user shares, as another user's copy would hold it.
        const QString name =
            QStringLiteral("tripconf-guard-shared-%1").arg(QCoreApplication::applicationPid());
        QLockFile shared(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
        QVERIFY(shared.tryLock(0));
        QVERIFY(TSingleInstance(name).IsFirst());
    }
#endif

    void cleanupTestCase() {
        QFile::remove(TSingleInstance::LockPath(QFileInfo(m_program).fileName()));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance_ui.moc"
