// The logging window: a call and a received exchange typed into two edits become a QSO row.
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

#include "app/core/LogSession.h"
#include "entry/LogEntryTab.h"
#include "entry/core/LoggingKeys.h"
#include "entry/core/LoggingWindow.h"
#include "platform/Edit.h"
#include "platform/StringGrid.h"

namespace lumivex {

void LogEntryTab::loggingWindowBoxClicked() {
    loggingPanel_->setVisible(loggingWindowBox_->isChecked());
}

void LogEntryTab::callEditKeyPress(char& key) {
    const CallKeyAction action = OnCallEditKey(key);
    if (action.moveFocusToMsg) {
        exchangeEdit_->setFocus();
    }
    if (action.clearBoth) {
        clearLoggingEdits();
    }
    if (action.consumeKey) {
        key = 0;
    }
}

void LogEntryTab::exchangeEditKeyPress(char& key) {
    const MsgKeyDecision decision = OnMsgEditKey(key, callEdit_->text(), exchangeEdit_->text());
    if (decision.consumeKey) {
        key = 0;
    }
    if (decision.panelText) {
        host_.showPanelText(0, *decision.panelText);
    }
    if (decision.focusCallEdit) {
        callEdit_->setFocus();
    }
    if (decision.refusal) {
        host_.showNotice(*decision.refusal);
    }
    if (decision.commit) {
        if (const auto refusal = TimeRefusal(timeEdit_->text())) {
            host_.showNotice(*refusal);  // what was typed stays, to be corrected
            return;
        }
        appendQso(callEdit_->text(), decision.exchange->number, decision.exchange->message);
        clearLoggingEdits();
    }
    if (decision.clearBoth) {
        clearLoggingEdits();
    }
}

void LogEntryTab::timeEditKeyPress(char& key) {
    if (key == '\r') {
        exchangeEditKeyPress(
            key);  // Enter after the time logs the QSO as Enter in the exchange does
    }
}

void LogEntryTab::clearLoggingEdits() {
    callEdit_->setText("");
    exchangeEdit_->setText("");
    callEdit_->setFocus();
}

void LogEntryTab::appendQso(const std::string& call, const std::string& number,
                            const std::string& message) {
    AppendSettings settings;
    settings.band80 = band80Button_->isChecked();
    settings.defaultRst = defaultRstEdit_->text();
    settings.regionBoxText = host_.ownRegionText();
    settings.timeText = timeEdit_->text();
    // The QSO is kept either way; a dupe is told, not refused.
    if (const auto row = session_.appendQso(settings, call, number, message)) {
        tellDupeOfRow(*row);
        // The QSO just logged is in view, whatever row the grid's cursor is on.
        qsoGrid_->scrollTo(qsoGrid_->model()->index(*row, 0));
    }
}

}  // namespace lumivex
