// Whole-window timings on large logs, through the real main window (offscreen).
//
//   lumivex_window_bench FILE            the window started with FILE as its backup: start
//                                        until shown, the "Cabrillo log" and "Score" tabs, Enter
//                                        in the grid and in the logging window, an autosave, the
//                                        close with its backup, "New", and the peak memory
//   lumivex_window_bench --start bare    a bare Qt main window with four tabs, started and shown
//   lumivex_window_bench --start empty   the program's window without a backup, started and shown
//   lumivex_window_bench --program LUMIVEX FILE
//                                        the real program started with FILE as its backup: start
//                                        until ready, its peak memory, and the close on SIGTERM
//
// One line per figure, tab-separated: file, figure, value, unit. A start counts from just before
// the QApplication is made (the backup is copied into place before); peak memory is VmHWM of
// the process that held the window.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "app/MainWindow.h"
#include "cabrillo/Autosaver.h"
#include "platform/Edit.h"
#include "platform/ErrorReporter.h"
#include "platform/StringGrid.h"
#include "platform/core/GridStore.h"

namespace {

// A control of the window under its Qt object name.
template <typename Widget>
Widget* Control(const QObject& window, const char* name) {
    return window.findChild<Widget*>(QLatin1String(name));
}

QElapsedTimer g_sinceMain;
QString g_file;

void Print(const char* figure, double value, const char* unit) {
    std::printf("%s\t%s\t%.2f\t%s\n", qPrintable(g_file), figure, value, unit);
    std::fflush(stdout);
}

// A field of a /proc status file in kB.
double StatusMegabytes(const QString& statusPath, const char* field) {
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                       .trimmed()
                       .split(' ')[0]
                       .toDouble() /
                   1024.0;
        }
    }
    return 0;
}

double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Key(QWidget* widget, Qt::Key key, const QString& text) {
    return Milliseconds([&] {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    });
}

// Shows the window and lets it paint once.
void ShowAndPaint(QWidget& window) {
    window.show();
    QApplication::processEvents();
}

// The time from the program's start and the peak resident memory, as the start figures end.
int PrintStartAndPeak() {
    Print("start", static_cast<double>(g_sinceMain.nsecsElapsed()) / 1e6, "ms");
    Print("peak memory", StatusMegabytes(QStringLiteral("/proc/self/status"), "VmHWM:"), "MB");
    return 0;
}

int StartBare() {
    QMainWindow window;
    auto* tabs = new QTabWidget(&window);
    for (const char* name : {"Station", "QSOs", "Cabrillo log", "Score"}) {
        tabs->addTab(new QWidget(tabs), QString::fromLatin1(name));
    }
    window.setCentralWidget(tabs);
    ShowAndPaint(window);
    return PrintStartAndPeak();
}

int StartEmpty() {
    lumivex::MainWindow form;
    ShowAndPaint(form);
    return PrintStartAndPeak();
}

int WholeWindow() {
    lumivex::MainWindow form;
    ShowAndPaint(form);
    Print("start", static_cast<double>(g_sinceMain.nsecsElapsed()) / 1e6, "ms");

    const auto tab = [&](int index) {
        return Milliseconds([&] {
            Control<QTabWidget>(form, "PageControl1")->setCurrentIndex(index);
            QApplication::processEvents();
        });
    };
    Print("tab Cabrillo log", tab(2), "ms");
    Print("tab Score", tab(3), "ms");
    tab(1);

    lumivex::GridStore& cells = Control<lumivex::StringGrid>(form, "SG1")->cells();
    cells.setCursor(9, cells.rowCount() - 1);
    Control<lumivex::StringGrid>(form, "SG1")->setFocus();
    double gridKey = 0;
    for (int i = 0; i < 3; ++i) {
        cells.setCursor(9, cells.rowCount() - 1);
        gridKey = std::max(gridKey, Key(Control<lumivex::StringGrid>(form, "SG1"), Qt::Key_Return,
                                        QStringLiteral("\r")));
    }
    Print("Enter in grid", gridKey, "ms");

    double loggingKey = 0;
    for (int i = 0; i < 3; ++i) {
        Control<lumivex::Edit>(form, "CallEdit")->setText("OH1ZZ");
        Control<lumivex::Edit>(form, "MsgEdit")->setText("12 KE");
        loggingKey = std::max(loggingKey, Key(Control<lumivex::Edit>(form, "MsgEdit"),
                                              Qt::Key_Return, QStringLiteral("\r")));
    }
    Print("Enter in logging window", loggingKey, "ms");

    // An autosave after a change, with a character and an Enter typed into the grid while its
    // worker builds and writes.
    lumivex::Autosaver& autosaver = *Control<lumivex::Autosaver>(form, "BackupAutosaver");
    cells.setCell(6, 0, "OH9ZZ");
    if (autosaver.startWrite()) {
        const double snapshot = autosaver.lastSnapshotMilliseconds();
        const double key = std::max(
            Key(Control<lumivex::StringGrid>(form, "SG1"), Qt::Key_A, QStringLiteral("a")),
            Key(Control<lumivex::StringGrid>(form, "SG1"), Qt::Key_Return, QStringLiteral("\r")));
        autosaver.waitForWrite();
        Print("autosave: window held", snapshot, "ms");
        Print("autosave: key during write", key, "ms");
        Print("autosave: whole write", snapshot + autosaver.lastWorkerMilliseconds(), "ms");
    }

    Print("close with backup", Milliseconds([&] {
              form.close();
              QApplication::processEvents();
          }),
          "ms");
    Print("New", Milliseconds([&] {
              Control<QAction>(form, "mnNew")->trigger();
              QApplication::processEvents();
          }),
          "ms");
    Print("peak memory", StatusMegabytes(QStringLiteral("/proc/self/status"), "VmHWM:"), "MB");
    return 0;
}

// The real program: ready once it has loaded its backup and caught SIGTERM.
bool CatchesTermination(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

int RealProgram(const QString& program) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return 1;
    }
    while (!CatchesTermination(process.processId()) && process.state() == QProcess::Running &&
           timer.elapsed() < 120000) {
        QThread::usleep(500);
    }
    Print("program: start until ready", static_cast<double>(timer.nsecsElapsed()) / 1e6, "ms");
    const QString status = QStringLiteral("/proc/%1/status").arg(process.processId());
    QThread::msleep(200);  // lets the window finish painting
    timer.restart();
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // Peak memory up to the close, read while the process still exists.
    double peak = StatusMegabytes(status, "VmHWM:");
    while (process.state() == QProcess::Running && !process.waitForFinished(1)) {
        peak = std::max(peak, StatusMegabytes(status, "VmHWM:"));
    }
    Print("program: close with backup", static_cast<double>(timer.nsecsElapsed()) / 1e6, "ms");
    Print("program: peak memory", peak, "MB");
    return process.exitStatus() == QProcess::NormalExit ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
        if (argv[i][0] == '-' || (i == 2 && arguments[0].endsWith(QLatin1String("--start")))) {
            arguments.last() = QString::fromLocal8Bit(argv[i]);
        }
    }
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: %s FILE | --start bare|empty | --program LUMIVEX FILE\n",
                     argv[0]);
        return 2;
    }
    // Each run in a folder of its own, its backup in place before the clock starts.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const QString file = arguments.last();
    if (arguments[0] != QLatin1String("--start")) {
        QFile::copy(file, QStringLiteral("Bak.log"));
        g_file = QFileInfo(file).fileName();
    } else if (arguments.size() == 2) {
        g_file = arguments[1];
    }

    g_sinceMain.start();
    QApplication application(argc, argv);
    lumivex::SetErrorSink(
        [](const std::string& text) { std::fprintf(stderr, "error: %s\n", text.c_str()); });
    if (arguments[0] == QLatin1String("--start") && arguments.size() == 2) {
        return arguments[1] == QLatin1String("bare") ? StartBare() : StartEmpty();
    }
    if (arguments[0] == QLatin1String("--program") && arguments.size() == 3) {
        return RealProgram(arguments[1]);
    }
    return WholeWindow();
}
