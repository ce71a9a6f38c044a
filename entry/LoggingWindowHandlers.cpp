// The logging window: a call and a received exchange typed into two edits become a QSO row.
#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>

#include "app/MainWindow.h"
#include "entry/core/LoggingKeys.h"
#include "entry/core/LoggingWindow.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

namespace lumivex {

void MainWindow::loggingWindowBoxClicked() {
    loggingPanel->setVisible(loggingWindowBox->isChecked());
}

void MainWindow::callEditKeyPress(char& key) {
    const CallKeyAction action = OnCallEditKey(key);
    if (action.moveFocusToMsg) {
        exchangeEdit->setFocus();
    }
    if (action.clearBoth) {
        clearLoggingEdits();
    }
    if (action.consumeKey) {
        key = 0;
    }
}

void MainWindow::exchangeEditKeyPress(char& key) {
    const MsgKeyDecision decision = OnMsgEditKey(key, callEdit->text(), exchangeEdit->text());
    if (decision.consumeKey) {
        key = 0;
    }
    if (decision.panelText) {
        panelStatusBar->setPanelText(0, *decision.panelText);
    }
    if (decision.focusCallEdit) {
        callEdit->setFocus();
    }
    if (decision.commit) {
        if (decision.exchange) {
            appendQso(callEdit->text(), decision.exchange->number, decision.exchange->message);
        }
        clearLoggingEdits();
    }
    if (decision.clearBoth) {
        clearLoggingEdits();
    }
}

void MainWindow::timeEditKeyPress(char& key) {
    if (key == '\r') {
        exchangeEditKeyPress(
            key);  // Enter after the time logs the QSO as Enter in the exchange does
    }
}

void MainWindow::clearLoggingEdits() {
    callEdit->setText("");
    exchangeEdit->setText("");
    callEdit->setFocus();
}

void MainWindow::appendQso(const std::string& call, const std::string& number,
                           const std::string& message) {
    AppendSettings settings;
    settings.band80 = band80Button->isChecked();
    settings.defaultRst = defaultRstEdit->text();
    settings.regionBoxText = ownRegionBox->text();
    settings.timeText = timeEdit->text();
    // The QSO is kept either way; a dupe is told, not refused.
    if (const auto row = session.appendQso(settings, call, number, message)) {
        tellDupeOfRow(*row);
    }
}

}  // namespace lumivex
