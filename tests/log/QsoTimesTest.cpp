// When a log's QSOs happened: the date field, the time cells and the midnights between them.
#include <gtest/gtest.h>

#include "log/core/LogDocument.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoTimes.h"

namespace lumivex {
namespace {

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
    for (std::int64_t day = -800; day < 80'000; day += 37) {
        const std::string compact = CompactDate(day);
        const std::string dashed =
            compact.substr(0, 4) + "-" + compact.substr(4, 2) + "-" + compact.substr(6, 2);
        ASSERT_EQ(DayOfDate(dashed), day) << compact;
    }
    EXPECT_EQ(CompactDate(17432), "20170923");
}

TEST(log_QsoTimes, EachMidnightTheTimesPassStartsTheNextDay) {
    const struct {
        const char* frequency;
        const char* time;
        const char* call;
        std::optional<QsoTime> expected;
    } rows[] = {
        {"3510", "2300", "OH1AA", QsoTime{0, 1380}},
        {"3510", "2330", "", std::nullopt},           // not written: it sets no day
        {"3510", "1700", "OH1BB", QsoTime{0, 1020}},  // hours earlier is the same day
        {"3510", "2350", "OH1CC", QsoTime{0, 1430}},
        {"3510", "2340", "OH1DD", QsoTime{0, 1420}},  // typed in late
        {"3510", "0005", "OH1EE", QsoTime{1, 5}},
        {"3510", "xx", "OH1FF", QsoTime{1, std::nullopt}},
        {"3510", "2359", "OH1GG", QsoTime{0, 1439}},  // typed in late, from before midnight
        {"3510", "0001", "OH1HH", QsoTime{1, 1}},
        {"3510", "1200", "OH1II", QsoTime{1, 720}},
        {"3510", "2330", "OH1JJ", QsoTime{1, 1410}},
        {"3510", "0010", "OH1KK", QsoTime{2, 10}},
    };
    QsoRows cells;
    int row = 0;
    for (const auto& r : rows) {
        cells.setCell(QsoColumn::Frequency, row, r.frequency);
        cells.setCell(QsoColumn::Time, row, r.time);
        cells.setCell(QsoColumn::Call, row, r.call);
        ++row;
    }
    const std::vector<std::optional<QsoTime>> times = QsoTimesOf(cells, row + 1);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(row + 1));
    for (int i = 0; i < row; ++i) {
        EXPECT_EQ(times[static_cast<std::size_t>(i)], rows[i].expected) << "row " << i;
    }
    EXPECT_EQ(times.back(), std::nullopt);
}

}  // namespace
}  // namespace lumivex
