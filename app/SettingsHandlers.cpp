// Contest and station settings: the mode, the default report and the proposed file name.
#include <QLabel>

#include "app/Unit1.h"
#include "log/core/StationRules.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/StatusBar.h"
#include "platform/core/IntConversion.h"

namespace lumivex {

void TForm1::ContestComboBoxChange() {
    if (const auto mode = ModeOfContest(ContestComboBox->itemIndex())) {
        ModeLabel->setText(ToQt(*mode));
    }
    RSTEdit->setText(DefaultRstForMode(FromQt(ModeLabel->text())));
    syncStation();
    proposeSaveFileName();
    LoadMultiplierTable();
}

void TForm1::CallsignEditExit() {
    proposeSaveFileName();
}

void TForm1::proposeSaveFileName() {
    SaveFileName = ProposedFileName(CallsignEdit->text(), FromQt(ModeLabel->text()));
}

void TForm1::RSTEditKeyPress(char& key) {
    StatusBar1->setPanelText(3, IntToStr(static_cast<unsigned char>(key)));
    if (!AcceptsRstKey(key, RSTEdit->text().size())) {
        key = 0;
    }
}

}  // namespace lumivex
