// The real-time clock: in real-time mode every tick shows the time and fills the time fields,
// in UTC (the time of the contests and of the Cabrillo log) or, with "UTC" unchecked, in the
// computer's local time.
#include <QDateEdit>
#include <QToolButton>

#include "app/MainWindow.h"
#include "entry/core/ClockText.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/MaskEdit.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "scoring/ScoreTab.h"

namespace lumivex {

QDateTime MainWindow::clockNow() const {
    const QDateTime now = clock();
    return utcItem->isChecked() ? now.toUTC() : now.toLocalTime();
}

void MainWindow::clockTick() {
    if (!realtimeItem->isChecked()) {
        return;
    }
    const QTime time = clockNow().time();
    const QDate picked = scoreTab_->pickedDate();
    const ClockTickTexts texts = ClockTick(time.hour(), time.minute(), time.second(), picked.year(),
                                           picked.month(), picked.day());
    panelStatusBar->setPanelText(1, texts.longTime);
    clockTime = texts.clockTime;
    panelStatusBar->setPanelText(2, clockTime);
    // The picker's date goes into the log when real time begins and when the picker changes,
    // not on every tick: an undone or typed date stays.
    if (texts.date != clockDate_) {
        clockDate_ = texts.date;
        dateLogFromClock(texts.date);
    }
    timeEdit->setText(clockTime);
}

void MainWindow::dateLogFromClock(const std::string& date) {
    const std::string before = session.log().station().date;
    {
        // The date field writes the date into the log's station data, within this step.
        const LogStep step = session.step("Date from the clock");
        dateEdit->setText(date);
    }
    const std::string& after = session.log().station().date;
    if (after != before) {
        panelStatusBar->setNotice(ClockDateNotice(before, after));
    }
}

void MainWindow::realtimeChosen() {
    realtimeItem->setChecked(!realtimeItem->isChecked());
    clockDate_.clear();
    updateTimeEditReach();
}

void MainWindow::timeModeSwitchClicked() {
    const ModeLabelClick click = ClickModeLabel(FromQt(timeModeSwitch->text()));
    timeModeSwitch->setText(ToQt(click.caption));
    timeModeSwitch->setChecked(click.realtime);
    if (click.realtime && !realtimeItem->isChecked()) {
        clockDate_.clear();
    }
    realtimeItem->setChecked(click.realtime);
    updateTimeEditReach();
}

void MainWindow::utcChosen() {
    utcItem->setChecked(!utcItem->isChecked());
}

}  // namespace lumivex
