// The real-time clock: in real-time mode every tick shows the time and fills the time fields,
// in UTC (the time of the contests and of the Cabrillo log) or, with "UTC" unchecked, in the
// computer's local time.
#include <QDateEdit>
#include <QToolButton>

#include "app/Unit1.h"
#include "entry/core/ClockText.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/MaskEdit.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"

namespace lumivex {

QDateTime TForm1::ClockNow() const {
    const QDateTime now = Now();
    return UTC1->isChecked() ? now.toUTC() : now.toLocalTime();
}

void TForm1::Timer1Timer() {
    if (!Realtime1->isChecked()) {
        return;
    }
    const QTime time = ClockNow().time();
    const QDate picked = DateTimePicker->date();
    const ClockTickTexts texts = ClockTick(time.hour(), time.minute(), time.second(), picked.year(),
                                           picked.month(), picked.day());
    StatusBar1->setPanelText(1, texts.longTime);
    ClockTime = texts.clockTime;
    StatusBar1->setPanelText(2, ClockTime);
    // The picker's date goes into the log when real time begins and when the picker changes,
    // not on every tick: an undone or typed date stays.
    if (texts.date != clockDate_) {
        clockDate_ = texts.date;
        dateLogFromClock(texts.date);
    }
    TimeEdit->setText(ClockTime);
}

void TForm1::dateLogFromClock(const std::string& date) {
    const std::string before = DateEdit->text();
    {
        const LogStep step(History, "Date from the clock", cursorPlace(),
                           [this] { return cursorPlace(); });
        DateEdit->setText(date);
        syncStation();
    }
    if (DateEdit->text() != before) {
        StatusBar1->setNotice(ClockDateNotice(before, DateEdit->text()));
    }
}

void TForm1::Realtime1Click() {
    Realtime1->setChecked(!Realtime1->isChecked());
    clockDate_.clear();
    updateTimeEditReach();
}

void TForm1::Label13Click() {
    const ModeLabelClick click = ClickModeLabel(FromQt(Label13->text()));
    Label13->setText(ToQt(click.caption));
    Label13->setChecked(click.realtime);
    if (click.realtime && !Realtime1->isChecked()) {
        clockDate_.clear();
    }
    Realtime1->setChecked(click.realtime);
    updateTimeEditReach();
}

void TForm1::UTC1Click() {
    UTC1->setChecked(!UTC1->isChecked());
}

}  // namespace lumivex
