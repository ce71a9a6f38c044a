// The QSO grid's handlers: "New", forcing capitals and the Enter walk of auto-fill.
#include <QCheckBox>
#include <QToolButton>

#include "app/MainWindow.h"
#include "entry/core/AutoFill.h"
#include "log/core/QsoColumns.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/KeyCodes.h"
#include "platform/MenuItem.h"
#include "platform/StringGrid.h"
#include "platform/core/Text.h"

namespace lumivex {

void MainWindow::newChosen() {
    session.newLog();
    showLogEmptied();
}

void MainWindow::gridKeyPress(char& key) {
    key = UpperCaseChar(key);
}

void MainWindow::gridKeyDown(int& key) {
    if (key != VirtualKey::Enter) {
        key = LowerNonEnterKey(key);
        return;
    }
    if (qsoGrid->cells().column() == QsoColumn::Call) {
        tellDupeOfRow(qsoGrid->cells().row());  // Enter leaves the call as a move does
    }
    AutoFillSwitches switches;
    switches.autoUpdate = autoUpdateBox->isChecked();
    switches.fastLogging = fastLoggingBox->isChecked();
    switches.realtime = realtimeItem->isChecked();
    switches.band80 = band80Button->isChecked();
    switches.defaultRst = defaultRstEdit->text();
    switches.regionBoxText = ownRegionBox->text();
    switches.clockTime = clockTime;
    // All that one Enter fills, the row it adds and the walk of the cursor are one step.
    const LogStep step = session.step("Auto-fill");
    GridEnterKey(qsoGrid->cells(), switches);
}

}  // namespace lumivex
