// Contest and station settings: the station fields bound to the log, the mode, the default
// report and the proposed file name.
#include <QLabel>

#include "app/StationBinding.h"
#include "app/Unit1.h"
#include "log/core/StationRules.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/core/IntConversion.h"

namespace lumivex {

void TForm1::connectStation() {
    stationBinding_ = new StationBinding(Session, this);
    StationBinding& binding = *stationBinding_;
    binding.bind(ContestComboBox, &StationData::contest);
    binding.bind(CallsignEdit, &StationData::callsign);
    binding.bind(CategoryComboBox, &StationData::category);
    binding.bind(OperatorsEdit, &StationData::operators);
    binding.bind(NameEdit, &StationData::name);
    binding.bindAddress(AddressEdit1, 0);
    binding.bindAddress(AddressEdit2, 1);
    binding.bindAddress(AddressEdit3, 2);
    binding.bind(EmailEdit, &StationData::email);
    binding.bindSoapbox(SoapboxMemo);
    binding.bindMode(ModeLabel);
    binding.bindDate(DateEdit);
    binding.bind(MSGBox1, &StationData::ownRegion);
}

void TForm1::ContestComboBoxChange() {
    // The box has written its text into the station data already; a picked contest also sets
    // the mode.
    StationData station = Session.log().station();
    station.contest = ContestComboBox->text();
    if (const auto mode = ModeOfContest(ContestComboBox->itemIndex())) {
        station.mode = *mode;
    }
    RSTEdit->setText(DefaultRstForMode(station.mode));
    Session.setStation(std::move(station));
    proposeSaveFileName();
}

void TForm1::CallsignEditExit() {
    proposeSaveFileName();
}

void TForm1::proposeSaveFileName() {
    const StationData& station = Session.log().station();
    SaveFileName = ProposedFileName(station.callsign, station.mode);
}

void TForm1::RSTEditKeyPress(char& key) {
    StatusBar1->setPanelText(3, IntToStr(static_cast<unsigned char>(key)));
    if (!AcceptsRstKey(key, RSTEdit->text().size())) {
        key = 0;
    }
}

}  // namespace lumivex
