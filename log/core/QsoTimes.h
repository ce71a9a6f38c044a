// When the QSOs of a log happened, as far as the log tells.
//
// The grid holds a time of day for each QSO and the station data one date, the contest's. A
// contest that runs over midnight therefore has QSOs of the next day under the same date; the
// times tell it: each QSO is put on the day that brings it nearest the QSO before it, so a time
// more than half a day earlier than the one before is the next day, and one more than half a
// day later (a QSO typed in late, past midnight back) is the day before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/QsoRows.h"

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

struct QsoTime {
    int dayAfterFirst = 0;  // days after the date of the log: 1 after one midnight, -1 before it
    std::optional<int> minute;  // after midnight; nothing when the time cell is no time of day

    friend bool operator==(const QsoTime&, const QsoTime&) = default;
};

// The time of each of the rows 0 to rowCount - 1 that the Cabrillo log writes (IsWrittenRow), in
// row order; nothing for the rows it does not write. A row without a time of day keeps the day
// of the QSO before it.
std::vector<std::optional<QsoTime>> QsoTimesOf(const QsoRows& rows, int rowCount);

}  // namespace lumivex
