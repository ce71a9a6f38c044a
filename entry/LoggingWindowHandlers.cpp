// The logging window: a call and a received exchange typed into two edits become a QSO row.
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

#include "app/Unit1.h"
#include "entry/core/LoggingKeys.h"
#include "entry/core/LoggingWindow.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

namespace lumivex {

void TForm1::CBLogonClick() {
    GroupBox1->setVisible(CBLogon->isChecked());
}

void TForm1::CallEditKeyPress(char& key) {
    const CallKeyAction action = OnCallEditKey(key);
    if (action.moveFocusToMsg) {
        MsgEdit->setFocus();
    }
    if (action.clearBoth) {
        clearLoggingEdits();
    }
    if (action.consumeKey) {
        key = 0;
    }
}

void TForm1::MsgEditKeyPress(char& key) {
    const MsgKeyDecision decision = OnMsgEditKey(key, CallEdit->text(), MsgEdit->text());
    if (decision.consumeKey) {
        key = 0;
    }
    if (decision.panelText) {
        StatusBar1->setPanelText(0, *decision.panelText);
    }
    if (decision.focusCallEdit) {
        CallEdit->setFocus();
    }
    if (decision.commit) {
        if (decision.exchange) {
            AppendQso(CallEdit->text(), decision.exchange->number, decision.exchange->message);
        }
        clearLoggingEdits();
    }
    if (decision.clearBoth) {
        clearLoggingEdits();
    }
}

void TForm1::TimeEditKeyPress(char& key) {
    if (key == '\r') {
        MsgEditKeyPress(key);  // Enter after the time logs the QSO as Enter in the exchange does
    }
}

void TForm1::clearLoggingEdits() {
    CallEdit->setText("");
    MsgEdit->setText("");
    CallEdit->setFocus();
}

void TForm1::AppendQso(const std::string& call, const std::string& number,
                       const std::string& message) {
    AppendSettings settings;
    settings.band80 = BandSP1->isChecked();
    settings.defaultRst = RSTEdit->text();
    settings.regionBoxText = MSGBox1->text();
    settings.timeText = TimeEdit->text();
    const int rowBefore = NextAppendPlace(Log, settings.band80).value_or(AppendPlace{-1, {}}).row;
    const LogStep step(History, "Add QSO");
    lumivex::AppendQso(Log, settings, call, number, message);
    // The QSO is kept either way; a dupe is told, not refused.
    if (rowBefore >= 0) {
        tellDupeOfRow(rowBefore);
    }
}

}  // namespace lumivex
