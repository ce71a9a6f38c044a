// The real-time clock: in real-time mode every tick shows the time and fills the time fields,
// in UTC (the time of the contests and of the Cabrillo log) or, with "UTC" unchecked, in the
// computer's local time.
#include <QToolButton>

#include "app/core/LogSession.h"
#include "entry/LogEntryTab.h"
#include "entry/core/ClockText.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"

namespace lumivex {

void LogEntryTab::clockTick() {
    if (!host_.realtime()) {
        return;
    }
    const QTime time = host_.clockNow().time();
    const QDate picked = host_.pickedDate();
    const ClockTickTexts texts = ClockTick(time.hour(), time.minute(), time.second(), picked.year(),
                                           picked.month(), picked.day());
    host_.showPanelText(1, texts.longTime);
    clockTime_ = texts.clockTime;
    host_.showPanelText(2, clockTime_);
    // The picker's date goes into the log when real time begins and when the picker changes,
    // not on every tick: an undone or typed date stays.
    if (texts.date != clockDate_) {
        clockDate_ = texts.date;
        dateLogFromClock(texts.date);
    }
    timeEdit_->setText(clockTime_);
}

void LogEntryTab::dateLogFromClock(const std::string& date) {
    const std::string before = session_.log().station().date;
    {
        // The date field writes the date into the log's station data, within this step.
        const LogStep step = session_.step("Date from the clock");
        host_.setLogDate(date);
    }
    const std::string& after = session_.log().station().date;
    if (after != before) {
        host_.showNotice(ClockDateNotice(before, after));
    }
}

void LogEntryTab::realtimeChanged() {
    clockDate_.clear();
    updateTimeEditReach();
}

void LogEntryTab::timeModeSwitchClicked() {
    const ModeLabelClick click = ClickModeLabel(FromQt(timeModeSwitch_->text()));
    timeModeSwitch_->setText(ToQt(click.caption));
    timeModeSwitch_->setChecked(click.realtime);
    if (click.realtime && !host_.realtime()) {
        clockDate_.clear();
    }
    host_.setRealtime(click.realtime);
    updateTimeEditReach();
}

}  // namespace lumivex
