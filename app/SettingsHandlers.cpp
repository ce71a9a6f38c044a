// Contest and station settings: the station fields bound to the log, the mode, the default
// report and the proposed file name.
#include <QLabel>

#include "app/MainWindow.h"
#include "app/StationBinding.h"
#include "app/StationTab.h"
#include "log/core/StationRules.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/core/IntConversion.h"

namespace lumivex {

void MainWindow::connectStation() {
    stationBinding_ = new StationBinding(session, this);
    stationBinding_->bindMode(modeLabel);
    stationTab_->onContestPicked = [this] { contestPicked(); };
    stationTab_->onCallsignLeft = [this] { proposeSaveFileName(); };
}

void MainWindow::contestPicked() {
    defaultRstEdit->setText(DefaultRstForMode(session.log().station().mode));
    proposeSaveFileName();
}

void MainWindow::proposeSaveFileName() {
    const StationData& station = session.log().station();
    saveFileName = ProposedFileName(station.callsign, station.mode);
}

void MainWindow::defaultRstKeyPress(char& key) {
    panelStatusBar->setPanelText(3, IntToStr(static_cast<unsigned char>(key)));
    if (!AcceptsRstKey(key, defaultRstEdit->text().size())) {
        key = 0;
    }
}

}  // namespace lumivex
