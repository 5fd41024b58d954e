#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "appconfig/single_instance.h"
#include "support/bytes_compare.h"

using namespace tc;

namespace {

void StartCopy(QProcess& p, const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.start();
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
        StartCopy(first, m_program);
        QVERIFY(first.waitForStarted(5000));
        // The first copy creates its settings file beside it when its window shows.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_ini), 15000);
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
        QVERIFY(first->Listen([&] { ++activations; }));
        TSingleInstance second(name);
        QVERIFY(!second.IsFirst());
        QVERIFY(!second.Listen([] {}));
        QVERIFY(second.ActivateFirst());
        QTRY_COMPARE(activations, 1);
        QVERIFY(second.ActivateFirst());
        QTRY_COMPARE(activations, 2);
        first.reset();
        QVERIFY(!second.ActivateFirst(500));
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
