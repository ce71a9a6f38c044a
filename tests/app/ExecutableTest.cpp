// The real program, started in an empty folder and asked to end as the system asks it to
// (SIGTERM): it ends normally and leaves its backup behind. And one program per folder: a
// second start beside a running one ends at once.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../support/RunningProgram.h"
#include "../support/Sanitizer.h"

namespace {

using lumivex::testing::CatchesTermination;

void Start(QProcess& process, const QString& folder, const QStringList& arguments = {}) {
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMIVEX_EXECUTABLE), arguments);
}

QString DataFile(const char* name) {
    return QStringLiteral(LUMIVEX_TEST_DATA "/") + QLatin1String(name);
}

// Waits until the window is up: by then the program holds its folder.
void WaitUntilRunning(QProcess& process) {
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QDeadlineTimer deadline(30000);
    while (!CatchesTermination(process.processId()) && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        QTest::qWait(20);
    }
    QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
    QVERIFY(CatchesTermination(process.processId()));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the program with both its streams on a pseudo-terminal, as in a terminal window, or on
// a pipe; what it printed.
QByteArray PrintedOn(bool terminal, const std::vector<std::string>& arguments) {
    int reader = -1;
    int writer = -1;
    if (terminal) {
        reader = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (reader < 0 || ::grantpt(reader) != 0 || ::unlockpt(reader) != 0) {
            return "no pseudo-terminal";
        }
        writer = ::open(::ptsname(reader), O_RDWR | O_NOCTTY);
    } else {
        int ends[2];
        if (::pipe(ends) != 0) {
            return "no pipe";
        }
        reader = ends[0];
        writer = ends[1];
    }
    std::vector<std::string> words = {"lumivex"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(writer, STDOUT_FILENO);
        ::dup2(writer, STDERR_FILENO);
        ::close(reader);
        ::close(writer);
        ::execv(LUMIVEX_EXECUTABLE, argv.data());
        ::_exit(127);
    }
    ::close(writer);
    QByteArray printed;
    char buffer[4096];
    while (true) {
        const ssize_t count = ::read(reader, buffer, sizeof buffer);
        if (count > 0) {
            printed.append(buffer, static_cast<qsizetype>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // the end of the pipe; a pseudo-terminal says EIO once the program ended
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(reader);
    return printed;
}

}  // namespace

class ExecutableTest : public QObject {
    Q_OBJECT
  private slots:
    void endsNormallyOnTerminationAndWritesTheBackup();
    void secondStartInTheSameFolderEndsAtOnce();
    void commandsRunWithoutADisplay();
    void opensTheFileItIsGiven();
    void hostileFilesAreToldWithinBoundedMemory();
    void escapesOnlyOnATerminal();
};

void ExecutableTest::endsNormallyOnTerminationAndWritesTheBackup() {
    const QString program = QStringLiteral(LUMIVEX_EXECUTABLE);
    QVERIFY2(!program.isEmpty() && QFile::exists(program), "the program has not been built");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    QProcess process;
    Start(process, folder.path());
    WaitUntilRunning(process);
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Bak.log"))));

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile backup(folder.filePath(QStringLiteral("Bak.log")));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    const QByteArray text = backup.readAll();
    QVERIFY(text.startsWith("START-OF-LOG:"));
    QVERIFY(text.endsWith("END-OF-LOG:\r\n"));
}

// Two windows over one backup would lose the QSOs of the one closed first. The second start
// says why on its error output and ends without touching the backup; once the first program is
// gone, even killed without a chance to clean up, the folder is free again.
void ExecutableTest::secondStartInTheSameFolderEndsAtOnce() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString backup = folder.filePath(QStringLiteral("Bak.log"));
    const QByteArray before =
        "START-OF-LOG: 3.0\r\nCONTEST: NRAU CW\r\nCALLSIGN: OH2ABC\r\n"
        "QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   AL OH1AA        599   012   KE\r\n"
        "END-OF-LOG:\r\n";
    {
        QFile file(backup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }

    QProcess first;
    Start(first, folder.path());
    WaitUntilRunning(first);

    QProcess second;
    Start(second, folder.path());
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("Lumivex is already running in this folder")),
             qPrintable(said));
    QVERIFY2(said.contains(QDir(folder.path()).canonicalPath()) || said.contains(folder.path()),
             qPrintable(said));
    QCOMPARE(ReadAll(backup), before);
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();  // SIGKILL: no close request, no clean-up
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(ReadAll(backup), before);

    QProcess third;
    Start(third, folder.path());
    WaitUntilRunning(third);
    ::kill(static_cast<pid_t>(third.processId()), SIGTERM);
    QVERIFY(third.waitForFinished(30000));
    QCOMPARE(third.exitCode(), 0);
    QVERIFY(ReadAll(backup).contains(" OH1AA "));  // the log of the first start, carried on
}

// A command needs no display: it runs where the window could not start at all.
void ExecutableTest::commandsRunWithoutADisplay() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const struct {
        QStringList arguments;
        int status;
        QByteArray out;
    } cases[] = {
        {{QStringLiteral("score"), DataFile("finnish.log")},
         0,
         DataFile("finnish.log").toUtf8() + ":\n" + ReadAll(DataFile("finnish.score.txt"))},
        {{QStringLiteral("cabrillo"), DataFile("other-logger.log")},
         0,
         ReadAll(DataFile("other-logger.cabrillo.log"))},
        {{QStringLiteral("score"), DataFile("badfreq.log")}, 1, {}},
        {{QStringLiteral("--version")}, 0, "Lumivex 0.50 beta\n"},
        {{QStringLiteral("--no-such-option")}, 2, {}},
        {{QStringLiteral("--helpx")}, 2, {}},
        {{DataFile("finnish.log"), DataFile("nrau.log")}, 2, {}},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(LUMIVEX_EXECUTABLE), c.arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), c.status);
        QCOMPARE(process.readAllStandardOutput(), c.out);
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(err.isEmpty(), c.status == 0);
        if (c.status == 2) {
            // Wrong usage of the window is told with the usage text, before Qt needs a display.
            QVERIFY2(err.contains("\nUsage: lumivex"), err.constData());
        }
    }
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Bak.log"))));
}

// `lumivex FILE` opens FILE in the window as File > Open does: closed at once, its backup holds
// what `lumivex cabrillo FILE` prints.
void ExecutableTest::opensTheFileItIsGiven() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    Start(process, folder.path(), {DataFile("other-logger.log")});
    WaitUntilRunning(process);
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(ReadAll(folder.filePath(QStringLiteral("Bak.log"))),
             ReadAll(DataFile("other-logger.cabrillo.log")));
}

// Files no one here wrote: each command ends with status 1 and says what the file is, within an
// address space of 256 MB for the whole program (a 10 MB QSO line once took 3.5 GB).
void ExecutableTest::hostileFilesAreToldWithinBoundedMemory() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto put = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    const QByteArray log =
        "START-OF-LOG: 3.0\r\nCALLSIGN: OH2ABC\r\n"
        "QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   KE OH1AA        599   012   UU\r\n";
    QByteArray utf16;
    for (const char c : log) {
        utf16 += c;
        utf16 += '\0';
    }
    QByteArray random;
    for (int i = 0; i < 1 << 16; ++i) {
        random += static_cast<char>((i * 7919 + 13) % 256);
    }
    QByteArray line = "START-OF-LOG: 3.0\r\nQSO:  3510 CW 2017-09-23 1805 OH2ABC 599 001 KE OH1AA ";
    line += QByteArray("5 ").repeated(5 << 20);
    put("empty.log", {});
    put("random.log", random);
    put("utf16-mark.log", "\xff\xfe" + utf16);
    put("utf16.log", utf16);
    put("nul.log", QByteArray(1 << 16, '\0'));
    put("control.log", log + "SOAPBOX: \x1b]0;title\x07\x1b[2J\r\n");
    put("line.log", line + "\r\n");
    {
        QFile zeros(folder.filePath(QStringLiteral("zeros.log")));
        QVERIFY(zeros.open(QIODevice::WriteOnly));
        QVERIFY(zeros.resize(qint64(2) << 30));  // sparse: no room taken on the disk
    }
    const QByteArray notALog = "not a Cabrillo log: it holds neither a START-OF-LOG: nor a QSO";
    const struct {
        const char* file;
        int status;
        QByteArray said;
    } cases[] = {
        {"empty.log", 1, notALog},
        {"random.log", 1, notALog},
        {"utf16-mark.log", 1, "not a Cabrillo log: it is text in UTF-16"},
        {"utf16.log", 1, "not a Cabrillo log: it is text in UTF-16"},
        {"nul.log", 1, notALog},
        {"zeros.log", 1, notALog},
        {"control.log", 0, {}},
        {"line.log", 1, "not read whole: 1 of its 1 QSO was on a line longer than 4096"},
    };
    // The sanitized build reserves far more address space than the limit leaves: there only
    // what the commands say is checked.
    const QString run = lumivex::testing::kAddressSanitizer
                            ? QStringLiteral("exec \"$@\"")
                            : QStringLiteral("ulimit -v 262144 && exec \"$@\"");
    for (const auto& c : cases) {
        for (const char* command : {"score", "cabrillo", "check"}) {
            const QString what = QLatin1String(command) + u' ' + QLatin1String(c.file);
            QProcess process;
            process.setWorkingDirectory(folder.path());
            process.start(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), run, QStringLiteral("sh"),
                           QStringLiteral(LUMIVEX_EXECUTABLE), QLatin1String(command),
                           QLatin1String(c.file)});
            QVERIFY2(process.waitForFinished(60000), qPrintable(what));
            const QByteArray out = process.readAllStandardOutput();
            const QByteArray err = process.readAllStandardError();
            QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(what));
            QVERIFY2(process.exitCode() == c.status,
                     qPrintable(what + QStringLiteral(": ") + QString::fromUtf8(err)));
            QVERIFY2(err.contains(c.said), qPrintable(what + QStringLiteral(": ") + err));
            // To a pipe the log's bytes go as they are; escapesOnlyOnATerminal() tells what a
            // terminal gets.
        }
    }
}

// A file name that would retitle the terminal, and a log's TAB, are escaped on a terminal; a
// pipe gets them as they are.
void ExecutableTest::escapesOnlyOnATerminal() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string name = folder.path().toStdString() + "/ctl\x1b]0;TITLE\x07.log";
    const QByteArray log = ReadAll(DataFile("nrau.log"));
    std::ofstream(name, std::ios::binary).write(log.constData(), log.size());
    const QByteArray escapedName =
        QByteArray::fromStdString(folder.path().toStdString() + "/ctl\\x1b]0;TITLE\\x07.log");

    const QByteArray onTerminal = PrintedOn(true, {"check", name});
    QVERIFY2(onTerminal.contains(escapedName + ": 0 errors"), onTerminal.constData());
    QVERIFY(!onTerminal.contains('\x1b'));
    QVERIFY(!onTerminal.contains('\x07'));
    const QByteArray toPipe = PrintedOn(false, {"check", name});
    QVERIFY2(toPipe.contains(QByteArray::fromStdString(name) + ": 0 errors"), toPipe.constData());

    const std::string tabs = DataFile("tab.log").toStdString();
    QVERIFY(PrintedOn(true, {"cabrillo", tabs}).contains("NAME: Matti\\x09Virtanen"));
    QVERIFY(PrintedOn(false, {"cabrillo", tabs}).contains("NAME: Matti\tVirtanen\r\n"));
}

QTEST_GUILESS_MAIN(ExecutableTest)
#include "ExecutableTest.moc"
