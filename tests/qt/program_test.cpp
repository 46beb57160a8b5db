// The program as a user starts it from a terminal: --help and --version, arguments it does not
// know, Qt's own options, and SIGTERM ending it with status 0. Runs the built qv7-simulator.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// True once the process has its own handler for SIGTERM: from then on a SIGTERM closes the
// window instead of killing the process.
bool catchesSigterm(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

}  // namespace

class Program : public QObject {
    Q_OBJECT

private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("offscreenByEnvironment");
        QTest::addColumn<bool>("opensTheWindow");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // the start of stdout
        QTest::addColumn<QString>("err");  // a part of stderr

        const QString version = QStringLiteral("qv7-simulator " QV7_VERSION "\n");
        const QString usage = QStringLiteral("Usage: qv7-simulator [--help]");
        const QString help = QStringLiteral("The QV-7 simulator");
        const QStringList offscreen{QStringLiteral("-platform"), QStringLiteral("offscreen")};
        // Nothing here needs a display: a window opens on the offscreen platform, chosen by the
        // environment or by Qt's own option, and everything else answers before Qt starts.
        QTest::newRow("--version")
            << QStringList{"--version"} << false << false << 0 << version << "";
        QTest::newRow("--help") << QStringList{"--help"} << false << false << 0 << help << "";
        QTest::newRow("-h") << QStringList{"-h"} << false << false << 0 << help << "";
        QTest::newRow("--version after Qt's options")
            << (offscreen + QStringList{"--version"}) << false << false << 0 << version << "";
        QTest::newRow("an unknown option") << QStringList{"--bogus"} << false << false << 2 << ""
                                           << "--bogus";
        QTest::newRow("an unknown option after Qt's")
            << (offscreen + QStringList{"-x"}) << false << false << 2 << "" << usage;
        QTest::newRow("a file name") << QStringList{"session.txt"} << false << false << 2 << ""
                                     << "session.txt";
        QTest::newRow("a lone --") << QStringList{"--"} << false << false << 2 << "" << usage;
        QTest::newRow("Qt's option without its value")
            << QStringList{"-platform"} << false << false << 2 << ""
            << "needs a value";
        QTest::newRow("Qt's option in a form Qt does not take")
            << QStringList{"-platform=offscreen"} << false << false << 2 << "" << usage;
        // Qt takes -icon on X11 only: elsewhere Qt leaves it, and it is refused once Qt started.
        QTest::newRow("an X11 option on another platform")
            << (offscreen + QStringList{"-icon", "x.png"}) << false << false << 2 << "" << usage;

        QTest::newRow("no arguments") << QStringList{} << true << true << 0 << ""
                                      << "";
        QTest::newRow("-platform offscreen") << offscreen << false << true << 0 << ""
                                             << "";
        QTest::newRow("Qt's options in their other forms")
            << QStringList{"--platform", "offscreen", "-style=Fusion", "-reverse"} << false << true
            << 0 << ""
            << "";
    }

    void arguments() {
        QFETCH(QStringList, args);
        QFETCH(bool, offscreenByEnvironment);
        QFETCH(bool, opensTheWindow);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        if (offscreenByEnvironment)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QV7_SIMULATOR_PROGRAM), args);
        QVERIFY(program.waitForStarted());

        if (opensTheWindow) {
            QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(program.processId()), 10000);
            // Still there a moment later: the window is open and waits for the user.
            QVERIFY(!program.waitForFinished(500));
            ::kill(pid_t(program.processId()), SIGTERM);
        }
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        if (out.isEmpty())
            QCOMPARE(stdOut, QString());
        else
            QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    }
    // --play and --record from the command line: a bad script is refused before any window
    // opens; --exit closes the window at the script's end with its status; --record refuses a
    // name that is no script's.
    void sessions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("script");  // written to play.qv7 in a folder of its own
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        const QString play = QStringLiteral("--play");
        QTest::newRow("a script with errors")
            << QStringList{play, "@", "--exit"} << QByteArray("on\nwiat 2\nkey f9\n") << 2 << ""
            << "play.qv7:2: ";
        QTest::newRow("a script that cannot be read")
            << QStringList{play, "missing.qv7"} << QByteArray() << 2 << ""
            << "missing.qv7";
        QTest::newRow("a script that holds")
            << QStringList{play, "@", "--exit"}
            << QByteArray("on\nwait 100\nexpect screen main\nexpect power on\n") << 0 << "PASS"
            << "";
        QTest::newRow("a script that fails")
            << QStringList{play, "@", "--exit"} << QByteArray("on\nwait 100\nexpect power off\n")
            << 1 << "FAIL"
            << "";
        QTest::newRow("--exit without --play") << QStringList{"--exit"} << QByteArray() << 2 << ""
                                               << "--play";
        QTest::newRow("--record and --play together")
            << QStringList{"--record", "r.qv7", play, "@"} << QByteArray("on\n") << 2 << ""
            << "excludes";
        QTest::newRow("--record to a name that is no script's")
            << QStringList{"--record", "session.txt"} << QByteArray() << 2 << ""
            << ".qv7";
        QTest::newRow("--record into a folder that is not there")
            << QStringList{"--record", "no/such/folder/r.qv7"} << QByteArray() << 2 << ""
            << "no/such/folder/r.qv7";
    }

    void sessions() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, script);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("play.qv7"));
        if (!script.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(script);
        }
        args.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), path);
        QProcess program;
        program.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QV7_SIMULATOR_PROGRAM), args);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), status);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(out.isEmpty() || stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        // Refused before anything was written.
        if (status == 2) QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("r.qv7"))));
    }
};

QTEST_GUILESS_MAIN(Program)
#include "program_test.moc"
