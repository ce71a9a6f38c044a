// The score report on the "Score" tab and the multiplier table of the contest in the box.
#include "app/MainWindow.h"
#include "platform/ComboBox.h"
#include "platform/Memo.h"
#include "platform/StringGrid.h"

namespace lumivex {

void MainWindow::LoadMultiplierTable() {
    lumivex::LoadMultiplierTable(Multipliers, contestBox->text());
}

void MainWindow::showScore() {
    // A conversion error leaves the memo as it was.
    syncStation();
    const auto report = lumivex::ComputeScore(Log, Multipliers, Worked);
    scoreMemo->setLines(report);
}

}  // namespace lumivex
