// The manual pages against the programs' own usage texts: a command or option added to a program
// and left out of its page fails here.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "support/cli_run.h"
#include "support/env.h"

using namespace tc::test;

namespace {

// Pages are read from the packaging directory beside the tests; an unreadable file yields an empty
// string, which the tests reject.
QString ManPage(const QString& name) {
    QFile f(QStringLiteral(TRIPCONF_TESTS_DIR "/../packaging/man/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Long options as the usage text writes them; roff writes a hyphen as \-.
QSet<QString> Options(const QString& usage) {
    QSet<QString> found;
    // The lookbehind skips dashes inside words or within longer runs of dashes, and an option must
    // start with a lowercase letter.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
    for (const QRegularExpressionMatch& m : option.globalMatch(usage))
        found << m.captured();
    return found;
}

// Every hyphen is escaped, so --backup-dir is searched for as \-\-backup\-dir.
QString Roff(QString text) {
    return text.replace('-', QLatin1String("\\-"));
}

} // namespace

class TestManPages : public QObject {
    Q_OBJECT

  private slots:
    void cliPageHasEveryCommandAndOption() {
        const TCliRun help = RunCli({QStringLiteral("help")});
        QCOMPARE(help.exitCode, 0);
        const QString page = ManPage(QStringLiteral("tripconf-cli.1"));
        QVERIFY(!page.isEmpty());
        // Command lines in the CLI help start with exactly two spaces and a lowercase word; the
        // help is read from standard error.
        static const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z-]*)"),
                                                    QRegularExpression::MultilineOption);
        int commands = 0;
        for (const QRegularExpressionMatch& m : commandLine.globalMatch(help.errText())) {
            // Each command needs a .BR heading at the start of a line, followed by a space.
            const QString heading = QStringLiteral("\n.BR %1 ").arg(Roff(m.captured(1)));
            QVERIFY2(page.contains(heading), qPrintable(m.captured(1)));
            ++commands;
        }
        // Guards against a pattern that matches nothing and so checks nothing; the known option
        // below does the same for the option scan.
        QVERIFY(commands > 10);
        const QSet<QString> options = Options(help.errText());
        QVERIFY(options.contains(QStringLiteral("--backup-dir")));
        for (const QString& o : options)
            QVERIFY2(page.contains(Roff(o)), qPrintable(o));
    }

    void simPageHasEveryOption() {
        // The simulator's help is read from standard output.
        const TCliRun help = RunProgram(SimPath(), {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        const QString page = ManPage(QStringLiteral("tripconf-sim.1"));
        QVERIFY(!page.isEmpty());
        const QSet<QString> options = Options(help.outText());
        QVERIFY(options.contains(QStringLiteral("--hangup-after")));
        // An option taking an argument must appear on a .BI line; one without an argument must
        // appear on a .B line holding only the option.
        for (const QString& o : options)
            QVERIFY2(page.contains("\n.BI " + Roff(o) + ' ') || page.contains("\n.B " + Roff(o) + '\n'),
                     qPrintable(o));
    }
};

QTEST_GUILESS_MAIN(TestManPages)
#include "test_man_pages.moc"
