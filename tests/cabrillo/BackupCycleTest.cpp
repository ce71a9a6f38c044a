// The real program, started and closed again and again in one folder: the backup it writes on
// every close must hold the log it loaded at start, byte for byte.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the program in `folder`, gives it time to load its backup and show its window, then
// asks it to close the way a session ending does.
void RunOnceAndTerminate(const QString& folder) {
    QProcess program;
    program.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LUMIVEX_EXECUTABLE), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QTest::qWait(2000);
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

}  // namespace

class BackupCycleTest : public QObject {
    Q_OBJECT
  private slots:
    void firstStartInAnEmptyFolderWritesAnEmptyLog();
    void logSurvivesCloseAndStartCycles();
};

void BackupCycleTest::firstStartInAnEmptyFolderWritesAnEmptyLog() {
    QTemporaryDir folder;
    RunOnceAndTerminate(folder.path());
    const QByteArray backup = ReadAll(folder.filePath(QStringLiteral("Bak.log")));
    QVERIFY(backup.startsWith("START-OF-LOG: 3.0\r\nCONTEST: CCF-JOULU-SPRINT CW\r\n"));
    QVERIFY(backup.endsWith("SOAPBOX: \r\nEND-OF-LOG:\r\n"));
    // With the mode of the contest shown (CATEGORY-MODE: CW), CATEGORY-TRANSMITTER and
    // CLAIMED-SCORE: 0.
    QVERIFY(backup.contains("\r\nCATEGORY-MODE: CW\r\n"));
    QCOMPARE(backup.count("\r\n"), 20);
}

void BackupCycleTest::logSurvivesCloseAndStartCycles() {
    const QByteArray expected = ReadAll(QStringLiteral(LUMIVEX_TEST_DATA "/cycle.log"));
    QVERIFY(!expected.isEmpty());
    QTemporaryDir folder;
    const QString backup = folder.filePath(QStringLiteral("Bak.log"));
    QVERIFY(QFile::copy(QStringLiteral(LUMIVEX_TEST_DATA "/cycle.log"), backup));
    QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner);

    for (int cycle = 1; cycle <= 2; ++cycle) {
        RunOnceAndTerminate(folder.path());
        QCOMPARE(ReadAll(backup), expected);
    }
    // A close that would write what the backup holds writes nothing: no generation is kept,
    // and no temporary file is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Bak.log")});
}

QTEST_GUILESS_MAIN(BackupCycleTest)
#include "BackupCycleTest.moc"
