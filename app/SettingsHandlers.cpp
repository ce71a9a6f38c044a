// Contest and station settings: the mode, the default report and the proposed file name.
#include <QLabel>

#include "app/MainWindow.h"
#include "log/core/StationRules.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/StatusBar.h"
#include "platform/core/IntConversion.h"

namespace lumivex {

void MainWindow::contestPicked() {
    if (const auto mode = ModeOfContest(contestBox->itemIndex())) {
        modeLabel->setText(ToQt(*mode));
    }
    defaultRstEdit->setText(DefaultRstForMode(FromQt(modeLabel->text())));
    syncStation();
    proposeSaveFileName();
    LoadMultiplierTable();
}

void MainWindow::callsignLeft() {
    proposeSaveFileName();
}

void MainWindow::proposeSaveFileName() {
    saveFileName = ProposedFileName(callsignEdit->text(), FromQt(modeLabel->text()));
}

void MainWindow::defaultRstKeyPress(char& key) {
    panelStatusBar->setPanelText(3, IntToStr(static_cast<unsigned char>(key)));
    if (!AcceptsRstKey(key, defaultRstEdit->text().size())) {
        key = 0;
    }
}

}  // namespace lumivex
