// Contest and station settings: the station fields bound to the log, the mode, the default
// report and the proposed file name.
#include <QLabel>

#include "app/MainWindow.h"
#include "app/StationBinding.h"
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
    StationBinding& binding = *stationBinding_;
    binding.bind(contestBox, &StationData::contest);
    binding.bind(callsignEdit, &StationData::callsign);
    binding.bind(categoryBox, &StationData::category);
    binding.bind(operatorsEdit, &StationData::operators);
    binding.bind(nameEdit, &StationData::name);
    binding.bindAddress(addressEdit1, 0);
    binding.bindAddress(addressEdit2, 1);
    binding.bindAddress(addressEdit3, 2);
    binding.bind(emailEdit, &StationData::email);
    binding.bindSoapbox(soapboxMemo);
    binding.bindMode(modeLabel);
    binding.bindDate(dateEdit);
    binding.bind(ownRegionBox, &StationData::ownRegion);
}

void MainWindow::contestPicked() {
    // The box has written its text into the station data already; a picked contest also sets
    // the mode.
    StationData station = session.log().station();
    station.contest = contestBox->text();
    if (const auto mode = ModeOfContest(contestBox->itemIndex())) {
        station.mode = *mode;
    }
    defaultRstEdit->setText(DefaultRstForMode(station.mode));
    session.setStation(std::move(station));
    proposeSaveFileName();
}

void MainWindow::callsignLeft() {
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
