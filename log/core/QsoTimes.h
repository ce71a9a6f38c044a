// When the QSOs of a log happened, as far as the log tells.
//
// A QSO's date is its own or the log's (QsoDate); nothing here works a date out from the times.
// What is here reads dates and times of day, and tells when a time typed after another was made
// past midnight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumivex {

// The days since 1970-01-01 of a "yyyy-MM-dd" date (blanks at the ends removed); nothing for
// any other text or a date that does not exist (2017-02-30).
std::optional<std::int64_t> DayOfDate(std::string_view date);

// "YYYYMMDD" of a day counted from 1970-01-01.
std::string CompactDate(std::int64_t day);

// "YYYY-MM-DD" of a day counted from 1970-01-01, as the date field and a QSO's date hold it.
std::string DashedDate(std::int64_t day);

// The minutes after midnight of an "HHMM" time (blanks at the ends removed): four digits, hours
// 00 to 23, minutes 00 to 59; nothing for any other text.
std::optional<int> MinuteOfTime(std::string_view time);

// Whether a QSO at `minute` after midnight, typed after one at `minuteBefore`, was made past
// midnight, on the next day: its time is earlier by more than half a day (2359, then 0002). A
// time earlier by less (a paper log typed out of order) is on the same day.
inline constexpr int kPastMidnightMinutes = 12 * 60;
inline bool PastMidnight(int minuteBefore, int minute) {
    return minuteBefore - minute > kPastMidnightMinutes;
}

}  // namespace lumivex
