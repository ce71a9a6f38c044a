// The QSO grid's keys: forcing capitals and the Enter walk of auto-fill.
#include <QCheckBox>
#include <QToolButton>

#include "app/core/LogSession.h"
#include "entry/LogEntryTab.h"
#include "entry/core/AutoFill.h"
#include "log/core/QsoColumns.h"
#include "platform/Edit.h"
#include "platform/KeyCodes.h"
#include "platform/StringGrid.h"
#include "platform/core/Text.h"

namespace lumivex {

void LogEntryTab::gridKeyPress(char& key) {
    key = UpperCaseChar(key);
}

void LogEntryTab::gridKeyDown(int& key) {
    if (key != VirtualKey::Enter) {
        key = LowerNonEnterKey(key);
        return;
    }
    if (qsoGrid_->cells().column() == QsoColumn::Call) {
        tellDupeOfRow(qsoGrid_->cells().row());  // Enter leaves the call as a move does
    }
    AutoFillSwitches switches;
    switches.autoUpdate = autoUpdateBox_->isChecked();
    switches.fastLogging = fastLoggingBox_->isChecked();
    switches.realtime = host_.realtime();
    switches.band80 = band80Button_->isChecked();
    switches.defaultRst = defaultRstEdit_->text();
    switches.regionBoxText = host_.ownRegionText();
    switches.clockTime = clockTime_;
    session_.enterInGrid(qsoGrid_->cells(), switches);
}

}  // namespace lumivex
