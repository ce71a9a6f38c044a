// When a log's QSOs happened: the date field, the time cells and the midnights between them.
#include <gtest/gtest.h>

#include "log/core/QsoTimes.h"

namespace lumivex {
namespace {

// Dates must read exactly as YYYY-MM-DD, with blanks allowed only at the ends, and they count in
// days from 1970-01-01 as day 0. A leap day is kept only in a leap year, so 2016-02-29 gives 16860
// while 2017-02-29 gives nullopt. A one-digit month, another separator, blanks in a field, a sign
// or an empty text also give nullopt.
TEST(log_QsoTimes, DatesAndTimesThatCount) {
    const struct {
        const char* date;
        std::optional<std::int64_t> day;
    } dates[] = {
        {"1970-01-01", 0},       {"2017-09-23", 17432},
        {" 2017-09-23 ", 17432}, {"2016-02-29", 16860},
        {"2017-02-29", {}},      {"2017-13-01", {}},
        {"2017-9-23", {}},       {"2017/09/23", {}},
        {"2017-  -23", {}},      {"", {}},
        {"+017-09-23", {}},
    };
    for (const auto& c : dates) {
        EXPECT_EQ(DayOfDate(c.date), c.day) << c.date;
    }
    // Times are four digits HHMM turned into minutes after midnight, for example 1805 gives
    // 18*60+5 = 1085. Hour 24, minute 60, three digits, a colon or a sign give nullopt.
    const struct {
        const char* time;
        std::optional<int> minute;
    } times[] = {
        {"0000", 0}, {"2359", 1439}, {" 1805 ", 1085}, {"2400", {}}, {"1260", {}},
        {"905", {}}, {"09:05", {}},  {"", {}},         {"-905", {}},
    };
    for (const auto& c : times) {
        EXPECT_EQ(MinuteOfTime(c.time), c.minute) << c.time;
    }
}

TEST(log_QsoTimes, CompactDateTurnsEveryDayBack) {
    // Steps of 37 days from before 1970 to about two centuries later sample many years and months.
    // The compact YYYYMMDD is cut back into its dashed form and must read as the same day, so
    // CompactDate and DayOfDate must agree on every sampled day.
    for (std::int64_t day = -800; day < 80'000; day += 37) {
        const std::string compact = CompactDate(day);
        const std::string dashed =
            compact.substr(0, 4) + "-" + compact.substr(4, 2) + "-" + compact.substr(6, 2);
        ASSERT_EQ(DayOfDate(dashed), day) << compact;
    }
    EXPECT_EQ(CompactDate(17432), "20170923");
}

}  // namespace
}  // namespace lumivex
