// The real program, started offscreen in a folder of the test's choosing.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <functional>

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

// What a test may change of the process it starts, in the child before the program runs.
// Root passes permission bits by, so a test that needs them to count runs the program as the
// user "nobody"; limits make the faults of a full disk or of too little memory.
struct ProgramSetting {
    bool asNobody = false;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    rlim_t addressSpaceLimit = RLIM_INFINITY;
};

inline constexpr uid_t kNobody = 65534;

// Whether the user "nobody" may start the program: every folder on its way can be entered by
// anyone, and anyone may run it.
inline bool NobodyCanRun() {
    QString path = QStringLiteral(LUMIVEX_EXECUTABLE);
    for (QFileInfo info(path); !info.isRoot(); info = QFileInfo(info.absolutePath())) {
        struct stat status {};
        if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) != 0 ||
            (status.st_mode & S_IXOTH) == 0) {
            return false;
        }
    }
    return true;
}

class RunningProgram {
  public:
    explicit RunningProgram(const QString& folder, const QStringList& arguments = {},
                            const ProgramSetting& setting = {}) {
        process_.setWorkingDirectory(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (setting.asNobody) {
            environment.insert(QStringLiteral("HOME"), folder);
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        }
        process_.setProcessEnvironment(environment);
        process_.setChildProcessModifier([setting] {
            if (setting.fileSizeLimit != RLIM_INFINITY) {
                ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
                const rlimit limit{setting.fileSizeLimit, setting.fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (setting.addressSpaceLimit != RLIM_INFINITY) {
                const rlimit limit{setting.addressSpaceLimit, setting.addressSpaceLimit};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            if (setting.asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                                     ::setuid(kNobody) != 0)) {
                ::_exit(127);
            }
        });
        process_.start(QStringLiteral(LUMIVEX_EXECUTABLE), arguments);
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
    // Asks the window to close as a session's end does; true when the program then ended well.
    bool terminate(int milliseconds = 30000) {
        signal(SIGTERM);
        return process_.waitForFinished(milliseconds) &&
               process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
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
