// The progress bar in the status bar: it shows while a large log is loaded or written, moves
// forward with the work, and is gone once the work is over; a small log never shows it.
#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../support/Controls.h"
#include "../support/FormHarness.h"
#include "platform/StatusProgress.h"
#include "platform/core/Progress.h"

using lumivex::StatusProgress;
using lumivex::testing::Control;
using lumivex::testing::FormHarness;

namespace {

// Large for the bar once the test lowers its threshold to this; small enough for a quick test.
constexpr std::size_t kLargeWork = 20'000;

std::string LogOf(std::size_t qsos) {
    std::string text =
        "START-OF-LOG: 3.0\r\nCONTEST: NRAU SSB \r\nCALLSIGN: OH2ABC/P\r\n"
        "CATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-POWER: LOW\r\n";
    for (std::size_t qso = 0; qso < qsos; ++qso) {
        text +=
            "QSO:  3510 PH 2017-10-01 0805 OH2ABC/P      59   001   UU SM5AAA        59   "
            "012   HM\r\n";
    }
    text += "END-OF-LOG:\r\n";
    return text;
}

// What the bar showed at each report of the work, seen after the window took the report.
struct BarWatch {
    struct Sight {
        bool shown;
        int value;
    };
    std::vector<Sight> sights;

    // How many times the bar went up from its start: each pass of the work fills it once,
    // and a pass that falls back on the way counts again. Zero when it never showed.
    int passes() const {
        int passes = 0;
        int last = -1;
        for (const Sight& sight : sights) {
            if (!sight.shown) {
                continue;
            }
            if (last < 0 || sight.value < last) {
                ++passes;
            }
            last = sight.value;
        }
        return passes;
    }
    int highest() const {
        int highest = -1;
        for (const Sight& sight : sights) {
            highest = sight.shown ? std::max(highest, sight.value) : highest;
        }
        return highest;
    }
};

// Lowers the bar's threshold for the life of a test.
class LargeWorkLowered {
  public:
    LargeWorkLowered() { StatusProgress::largeWork = kLargeWork; }
    ~LargeWorkLowered() { StatusProgress::largeWork = saved_; }
    LargeWorkLowered(const LargeWorkLowered&) = delete;
    LargeWorkLowered& operator=(const LargeWorkLowered&) = delete;

  private:
    std::size_t saved_ = StatusProgress::largeWork;
};

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startWithALargeBackupShowsTheWindowAndTheBar();
    void openAndSavesOfALargeLogShowTheBar();
    void smallLogShowsNoBar();
};

void ProgressWindowTest::startWithALargeBackupShowsTheWindowAndTheBar() {
    const LargeWorkLowered lowered;
    const std::string backup = LogOf(3 * kLargeWork);
    BarWatch watch;
    bool windowShownDuringLoad = false;
    lumivex::ProgressListening watching([&](std::size_t, std::size_t) {
        // The window is not made yet when the harness starts it: found through the bar.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* bar = widget->findChild<QProgressBar*>(QStringLiteral("ProgressBar"))) {
                windowShownDuringLoad = windowShownDuringLoad || widget->isVisible();
                watch.sights.push_back({bar->isVisible(), bar->value()});
            }
        }
    });
    FormHarness harness(&backup);
    QVERIFY(windowShownDuringLoad);
    QCOMPARE(watch.passes(), 1);
    QVERIFY(watch.highest() >= 50);
    QVERIFY(!harness.child<QProgressBar>("ProgressBar")->isVisible());
    QVERIFY(harness.errors.empty());
    QVERIFY(harness.child<QWidget>("BackupNotice") == nullptr);
}

void ProgressWindowTest::openAndSavesOfALargeLogShowTheBar() {
    const LargeWorkLowered lowered;
    FormHarness harness;
    harness.show();
    FormHarness::WriteFile(QStringLiteral("large.log"), LogOf(2 * kLargeWork));
    QProgressBar* bar = harness.child<QProgressBar>("ProgressBar");
    const auto watchedDuring = [bar](const std::function<void()>& work) {
        BarWatch watch;
        lumivex::ProgressListening watching([&](std::size_t, std::size_t) {
            watch.sights.push_back({bar->isVisible(), bar->value()});
        });
        work();
        return watch;
    };
    struct Step {
        const char* name;
        std::function<void()> work;
        int passes;  // Save As builds the lines, checks the log, asks for the name, then writes
    };
    const std::vector<Step> steps = {
        {"File > Open", [&] { harness.form->openLog("large.log"); }, 1},
        {"Cabrillo log tab",
         [&] { Control<QTabWidget>(*harness.form, "PageControl1")->setCurrentIndex(2); }, 1},
        {"Save As",
         [&] {
             harness.form->askSaveFileName = [](const std::string&) { return "saved.log"; };
             Control<QAction>(*harness.form, "Save1")->trigger();
         },
         3},
        {"Check Log...", [&] { Control<QAction>(*harness.form, "CheckLog1")->trigger(); }, 1},
        {"close with the backup", [&] { harness.form->close(); }, 1},
    };
    for (const Step& step : steps) {
        const BarWatch watch = watchedDuring(step.work);
        QVERIFY2(watch.passes() == step.passes, step.name);
        QVERIFY2(watch.highest() >= 50, step.name);
        QVERIFY2(!bar->isVisible(), step.name);
    }
    QVERIFY(!harness.form->isVisible());
    QVERIFY(harness.errors.empty());
    QCOMPARE(FormHarness::ReadFile(QStringLiteral("saved.log")).size(),
             FormHarness::ReadFile(QStringLiteral("Bak.log")).size());
}

void ProgressWindowTest::smallLogShowsNoBar() {
    // The bar's own threshold: a log of some thousand QSOs is over before it would show.
    const std::string backup = LogOf(20'000);
    FormHarness harness(&backup);
    harness.show();
    QProgressBar* bar = harness.child<QProgressBar>("ProgressBar");
    bool shown = false;
    int reports = 0;
    lumivex::ProgressListening watching([&](std::size_t, std::size_t) {
        shown = shown || bar->isVisible();
        ++reports;
    });
    harness.form->askSaveFileName = [](const std::string&) { return "saved.log"; };
    Control<QAction>(*harness.form, "Save1")->trigger();
    QVERIFY(harness.form->close());
    QVERIFY(reports > 0);
    QVERIFY(!shown);
    QVERIFY(!bar->isVisible());
}

QTEST_MAIN(ProgressWindowTest)
#include "ProgressWindowTest.moc"
