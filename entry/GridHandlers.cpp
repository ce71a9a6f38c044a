// The QSO grid's handlers: "New", forcing capitals and the Enter walk of auto-fill.
#include <QCheckBox>
#include <QToolButton>

#include "app/Unit1.h"
#include "entry/core/AutoFill.h"
#include "log/core/QsoColumns.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/KeyCodes.h"
#include "platform/MenuItem.h"
#include "platform/StringGrid.h"
#include "platform/core/Text.h"

namespace lumivex {

void TForm1::mnNewClick() {
    Session.newLog();
    showLogEmptied();
}

void TForm1::SG1KeyPress(char& key) {
    key = UpperCaseChar(key);
}

void TForm1::SG1KeyDown(int& key) {
    if (key != VirtualKey::Enter) {
        key = LowerNonEnterKey(key);
        return;
    }
    if (SG1->cells().column() == QsoColumn::Call) {
        tellDupeOfRow(SG1->cells().row());  // Enter leaves the call as a move does
    }
    AutoFillSwitches switches;
    switches.autoUpdate = AUCB->isChecked();
    switches.fastLogging = FLCB->isChecked();
    switches.realtime = Realtime1->isChecked();
    switches.band80 = BandSP1->isChecked();
    switches.defaultRst = RSTEdit->text();
    switches.regionBoxText = MSGBox1->text();
    switches.clockTime = ClockTime;
    // All that one Enter fills, the row it adds and the walk of the cursor are one step.
    const LogStep step = Session.step("Auto-fill");
    GridEnterKey(SG1->cells(), switches);
}

}  // namespace lumivex
