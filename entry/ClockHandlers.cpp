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
    dateEdit->setText(texts.date);
    timeEdit->setText(clockTime);
}

void MainWindow::realtimeChosen() {
    realtimeItem->setChecked(!realtimeItem->isChecked());
}

void MainWindow::timeModeSwitchClicked() {
    const ModeLabelClick click = ClickModeLabel(FromQt(timeModeSwitch->text()));
    timeModeSwitch->setText(ToQt(click.caption));
    timeModeSwitch->setChecked(click.realtime);
    realtimeItem->setChecked(click.realtime);
}

void MainWindow::utcChosen() {
    utcItem->setChecked(!utcItem->isChecked());
}

}  // namespace lumivex
