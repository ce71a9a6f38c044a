// The real program, started in an empty folder and asked to end as the system asks it to
// (SIGTERM): it ends normally and leaves its backup behind.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

namespace {

// True once the process has put its own handler on SIGTERM, so that the signal asks the
// window to close instead of killing the process.
bool CatchesTermination(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caught & (1ULL << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

}  // namespace

class ExecutableTest : public QObject {
    Q_OBJECT
  private slots:
    void endsNormallyOnTerminationAndWritesTheBackup();
};

void ExecutableTest::endsNormallyOnTerminationAndWritesTheBackup() {
    const QString program = QStringLiteral(LUMIVEX_EXECUTABLE);
    QVERIFY2(!program.isEmpty() && QFile::exists(program), "the program has not been built");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    QProcess process;
    process.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));

    QDeadlineTimer deadline(30000);
    while (!CatchesTermination(process.processId()) && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        QTest::qWait(20);
    }
    QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
    QVERIFY(CatchesTermination(process.processId()));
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

QTEST_GUILESS_MAIN(ExecutableTest)
#include "ExecutableTest.moc"
