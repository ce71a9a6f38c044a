// Whole-window timings on large logs: load, Cabrillo build, score, "New", and the
// logging window's append, run through the real main window (offscreen). Then the background
// backup: its snapshot on the window's thread, the slower of two keys typed into the grid while
// its worker builds and writes, and the whole write. A key that arrives just as a write starts
// waits for the snapshot: it answers after "snap ms" + "key ms".
//
//   QT_QPA_PLATFORM=offscreen ./lumivex_window_bench [QSO count ...]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/core/LogFile.h"
#include "platform/ErrorReporter.h"
#include "platform/StringGrid.h"

namespace {

std::vector<std::string> GeneratedLog(int qsos) {
    std::vector<std::string> lines = {"START-OF-LOG: 3.0", "CONTEST: NRAU CW", "CALLSIGN: OH2ABC",
                                      "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: LOW"};
    static const char* const kCodes[] = {"HM", "UU", "KE", "VA", "LM", "SO", "AL", "XX"};
    lines.reserve(static_cast<std::size_t>(qsos) + 6);
    char line[128];
    for (int i = 0; i < qsos; ++i) {
        std::snprintf(line, sizeof line,
                      "QSO:  %4d CW 2017-09-23 %02d%02d OH2ABC       599 %5d   UU OH%dX%-7d 599 "
                      "%5d   %s",
                      i % 2 ? 3510 : 7010, (i / 60) % 24, i % 60, i % 100000, i % 10, i % 1000000,
                      (i * 7) % 100000, kCodes[i % 8]);
        lines.emplace_back(line);
    }
    lines.emplace_back("END-OF-LOG:");
    return lines;
}

double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A key pressed in the grid, through the grid's whole key pipeline.
double KeyInGrid(QWidget* grid, Qt::Key key, const QString& text) {
    return Milliseconds([&] {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &release);
    });
}

struct AutosaveTimes {
    double snapshot = 0;
    double key = 0;
    double total = 0;
};

// An autosave started by hand after a change, with a character and an Enter typed into the
// grid while it runs.
AutosaveTimes TimeAutosave(lumivex::TForm1& form) {
    form.PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    form.SG1->cells().setCell(6, 0, "OH9ZZ");
    lumivex::Autosaver& autosaver = *form.BackupAutosaver;
    AutosaveTimes times;
    if (!autosaver.startWrite()) {
        return times;
    }
    times.snapshot = autosaver.lastSnapshotMilliseconds();
    times.key = std::max(KeyInGrid(form.SG1, Qt::Key_A, QStringLiteral("a")),
                         KeyInGrid(form.SG1, Qt::Key_Return, QStringLiteral("\r")));
    autosaver.waitForWrite();
    times.total = times.snapshot + autosaver.lastWorkerMilliseconds();
    return times;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {1000, 100000, 1000000};
    }

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    lumivex::SetErrorSink(
        [](const std::string& text) { std::fprintf(stderr, "error: %s\n", text.c_str()); });

    std::printf("%10s %10s %10s %10s %10s %10s %10s %10s %10s\n", "QSOs", "load ms", "build ms",
                "score ms", "append ms", "new ms", "snap ms", "key ms", "save ms");
    for (int count : counts) {
        const std::string file = "big.log";
        lumivex::SaveLogFile(file, GeneratedLog(count));
        lumivex::TForm1 form;
        form.show();
        QApplication::processEvents();
        const double load = Milliseconds([&] { form.LoadLog(file); });
        QApplication::processEvents();
        const double build = Milliseconds([&] { form.BuildCabrilloLog(); });
        const double score = Milliseconds([&] { form.ComputeScore(); });
        const double append = Milliseconds([&] { form.AppendQso("OH1ZZ", "12", "KE"); });
        const AutosaveTimes autosave = TimeAutosave(form);
        const double clear = Milliseconds([&] { form.mnNewClick(); });
        QApplication::processEvents();
        std::printf("%10d %10.1f %10.1f %10.1f %10.2f %10.1f %10.1f %10.2f %10.1f\n", count, load,
                    build, score, append, clear, autosave.snapshot, autosave.key, autosave.total);
        std::fflush(stdout);
    }
    return 0;
}
