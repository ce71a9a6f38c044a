// Contest and station settings: the default report and the proposed file name that follow the
// contest and the callsign; the Setup menu's clock switches; and what the log-entry tab asks of
// the window.
#include <QLabel>

#include "app/MainWindow.h"
#include "app/StationTab.h"
#include "log/core/StationRules.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "scoring/ScoreTab.h"

namespace lumivex {

// StationTab calls onContestPicked only after it has written the picked contest and its mode into
// the session, so contestPicked reads the new mode from there.
void MainWindow::connectStation() {
    stationTab_->onContestPicked = [this] { contestPicked(); };
    stationTab_->onCallsignLeft = [this] { proposeSaveFileName(); };
}

void MainWindow::contestPicked() {
    entryTab_->setDefaultRst(DefaultRstForMode(session.log().station().mode));
    proposeSaveFileName();
}

void MainWindow::proposeSaveFileName() {
    const StationData& station = session.log().station();
    // Replaced on each contest pick and each time the callsign field is left. The callsign comes
    // from the document, which the binding keeps in step with the field.
    saveFileName = ProposedFileName(station.callsign, station.mode);
}

QDateTime MainWindow::clockNow() const {
    const QDateTime now = clock();
    return utcItem->isChecked() ? now.toUTC() : now.toLocalTime();
}

void MainWindow::realtimeChosen() {
    // The item is flipped before the entry tab is told, so a call to realtime() made from
    // realtimeChanged already sees the new state.
    realtimeItem->setChecked(!realtimeItem->isChecked());
    entryTab_->realtimeChanged();
}

void MainWindow::utcChosen() {
    // Nothing else needs telling, because clockNow reads the item on each call.
    utcItem->setChecked(!utcItem->isChecked());
}

bool MainWindow::realtime() const {
    return realtimeItem->isChecked();
}

void MainWindow::setRealtime(bool on) {
    realtimeItem->setChecked(on);
}

QDate MainWindow::pickedDate() const {
    return scoreTab_->pickedDate();
}

std::string MainWindow::ownRegionText() const {
    return stationTab_->ownRegionText();
}

void MainWindow::setLogDate(const std::string& date) {
    stationTab_->setDate(date);
}

void MainWindow::showPanelText(int panel, std::string_view text) {
    panelStatusBar->setPanelText(panel, text);
}

void MainWindow::showNotice(std::string_view text) {
    panelStatusBar->setNotice(text);
}

void MainWindow::showDupe(const QString& text) {
    dupeStatus->setText(text);
}

}  // namespace lumivex
