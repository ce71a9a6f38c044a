// The texts of the real-time clock: the long time, the four-character QSO time and the date.
#pragma once

#include <string>
#include <string_view>

namespace lumivex {

// The QSO time taken from a long time text: its characters 1-2 followed by 4-5 (counted from 1),
// as they stand, so "14:07:09" gives "1407" and "9:05:30" gives "9:5:". A shorter text gives
// fewer characters.
std::string ClockTimeFrom(std::string_view longTimeText);

// 24-hour "HH:mm:ss" with leading zeros, such as "09:05:30".
std::string FormatLongTime(int hours, int minutes, int seconds);

// "yyyy-MM-dd" with leading zeros, such as "2017-09-23".
std::string FormatShortDate(int year, int month, int day);

// Everything one tick in real-time mode shows: the long time for the status bar, the QSO time
// (status bar, time edit and the auto-fill's clock time) and the date for the contest date field.
struct ClockTickTexts {
    std::string longTime;
    std::string clockTime;
    std::string date;

    friend bool operator==(const ClockTickTexts&, const ClockTickTexts&) = default;
};

ClockTickTexts ClockTick(int hours, int minutes, int seconds, int year, int month, int day);

// What the status bar tells when the clock changed the log's date: from what to what, and how
// to take it back.
std::string ClockDateNotice(std::string_view before, std::string_view after);

// The mode label's click: its caption decides, not the current mode. "Manual Time" switches to
// real time; any other caption switches back to manual.
struct ModeLabelClick {
    std::string caption;
    bool realtime = false;

    friend bool operator==(const ModeLabelClick&, const ModeLabelClick&) = default;
};

ModeLabelClick ClickModeLabel(std::string_view caption);

}  // namespace lumivex
