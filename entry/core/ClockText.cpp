/*
 * Builds the texts that one real-time clock tick shows and flips the mode switch's caption.
 * FormatLongTime and FormatShortDate print numbers with leading zeros, and ClockTimeFrom cuts the
 * HHMM QSO time out of the long time.
 */
#include "entry/core/ClockText.h"

#include <cstdio>

namespace lumivex {

namespace {
constexpr std::string_view kManualCaption = "Manual Time";
constexpr std::string_view kRealtimeCaption = "Real Time";
}  // namespace

std::string ClockTimeFrom(std::string_view longTimeText) {
    std::string result(longTimeText.substr(0, 2));
    // Only a text longer than three characters has minutes to take: "14:0" gives "140".
    if (longTimeText.size() > 3) {
        result += longTimeText.substr(3, 2);
    }
    return result;
}

std::string FormatLongTime(int hours, int minutes, int seconds) {
    // Room for three ints of any value with their separators, so snprintf never truncates.
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

std::string FormatShortDate(int year, int month, int day) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

ClockTickTexts ClockTick(int hours, int minutes, int seconds, int year, int month, int day) {
    ClockTickTexts texts;
    texts.longTime = FormatLongTime(hours, minutes, seconds);
    // The QSO time is cut from the formatted long time, so 9, 5 and 30 give "0905".
    texts.clockTime = ClockTimeFrom(texts.longTime);
    texts.date = FormatShortDate(year, month, day);
    return texts;
}

ModeLabelClick ClickModeLabel(std::string_view caption) {
    // Only the exact manual caption turns real time on; an empty or any other caption gives the
    // manual caption with realtime false.
    if (caption == kManualCaption) {
        return {std::string(kRealtimeCaption), true};
    }
    return {std::string(kManualCaption), false};
}

std::string ClockDateNotice(std::string_view before, std::string_view after) {
    return "The clock (Setup > Realtime) changed the log's date from " + std::string(before) +
           " to " + std::string(after) + "; Ctrl+Z takes it back.";
}

}  // namespace lumivex
