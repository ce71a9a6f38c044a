// The real program, started offscreen in a folder of the test's choosing.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

namespace lumivex::testing {

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True once the process has put its own handler on SIGTERM, so that the signal asks the
// window to close instead of killing the process.
inline bool CatchesTermination(qint64 pid) {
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

class RunningProgram {
  public:
    explicit RunningProgram(const QString& folder) {
        process_.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(LUMIVEX_EXECUTABLE), {});
    }
    ~RunningProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // True once the program has loaded its backup and put its own handler on SIGTERM, so that
    // the signal asks the window to close instead of killing the process.
    bool waitUntilReady(int milliseconds = 60000) {
        if (!process_.waitForStarted(10000)) {
            return false;
        }
        QDeadlineTimer deadline(milliseconds);
        while (!CatchesTermination(process_.processId()) && !deadline.hasExpired() &&
               process_.state() == QProcess::Running) {
            QTest::qWait(10);
        }
        return CatchesTermination(process_.processId());
    }

    void signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }
    bool running() const { return process_.state() == QProcess::Running; }
    QProcess& process() { return process_; }
    // What the program wrote on its standard error so far.
    QString errorText() {
        errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return errors_;
    }

  private:
    QProcess process_;
    QString errors_;
};

}  // namespace lumivex::testing
