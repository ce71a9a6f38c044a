// The score report on the "Score" tab and the multiplier table of the contest in the box.
#include "app/Unit1.h"
#include "platform/ComboBox.h"
#include "platform/Memo.h"
#include "platform/StringGrid.h"

namespace lumivex {

void TForm1::LoadMultiplierTable() {
    lumivex::LoadMultiplierTable(Multipliers, ContestComboBox->text());
}

void TForm1::ComputeScore() {
    // A conversion error leaves the memo as it was.
    syncStation();
    const auto report = lumivex::ComputeScore(Log, Multipliers, Worked);
    ResultMemo->setLines(report);
}

}  // namespace lumivex
