/*
 * Parses trimmed "yyyy-MM-dd" dates and "HHMM" times into counts of days and minutes, and formats
 * day counts back into dates, using std::chrono's civil calendar.
 */
#include "log/core/QsoTimes.h"

#include <chrono>

#include "platform/core/Text.h"

namespace lumivex {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `count` digits from `at`, or -1 when one of them is no digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    // The caller must keep `at + count` within the text; both callers check the length first. "07"
    // gives 7 and "0a" gives -1.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i])) {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> DayOfDate(std::string_view date) {
    date = TrimmedView(date);
    // The dashes are at fixed positions, so a one-digit month or day changes the length and is
    // refused.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return std::nullopt;
    }
    const int year = DigitsAt(date, 0, 4);
    const int month = DigitsAt(date, 5, 2);
    const int day = DigitsAt(date, 8, 2);
    if (year < 0 || month < 0 || day < 0) {
        return std::nullopt;
    }
    const std::chrono::year_month_day civil{std::chrono::year(year),
                                            std::chrono::month(static_cast<unsigned>(month)),
                                            std::chrono::day(static_cast<unsigned>(day))};
    // year_month_day::ok rejects month 00 or a month above 12, and a day past the end of its
    // month.
    if (!civil.ok()) {
        return std::nullopt;
    }
    // sys_days counts days from the 1970 epoch; days before it are negative.
    return std::chrono::sys_days(civil).time_since_epoch().count();
}

std::string CompactDate(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    const auto twoDigits = [](unsigned value) {
        // Month (1 to 12) and day (1 to 31) are both below 100, so two digits are enough.
        return std::string{static_cast<char>('0' + value / 10),
                           static_cast<char>('0' + value % 10)};
    };
    const int year = static_cast<int>(date.year());
    return std::to_string(year) + twoDigits(static_cast<unsigned>(date.month())) +
           twoDigits(static_cast<unsigned>(date.day()));
}

std::string DashedDate(std::int64_t day) {
    std::string date = CompactDate(day);
    // A year outside 1000 to 9999 gives a length other than 8, and the text is returned without
    // dashes. Inserting at 6 before 4 keeps position 6 at the end of the month digits.
    if (date.size() == 8) {
        date.insert(6, 1, '-');
        date.insert(4, 1, '-');
    }
    return date;
}

std::optional<int> MinuteOfTime(std::string_view time) {
    time = TrimmedView(time);
    if (time.size() != 4) {
        return std::nullopt;
    }
    const int hours = DigitsAt(time, 0, 2);
    const int minutes = DigitsAt(time, 2, 2);
    // "2359" gives 23 × 60 + 59 = 1439, while "2400" fails because hours > 23.
    if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    return hours * 60 + minutes;
}

}  // namespace lumivex
