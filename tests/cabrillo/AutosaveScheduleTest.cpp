/*
 * Drives AutosaveSchedule with made-up time points and checks when it says a write is due: after a
 * two-second pause in changes, at most eight seconds after the first unsaved change, with write
 * starts five seconds apart, and never while a write runs. Each test calls changed, writeStarted,
 * writeEnded, retry and saved in the order a window would, then reads due() and unsaved(). A
 * failed write asks for nothing more until a change or a retry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "cabrillo/core/AutosaveSchedule.h"

namespace lumivex {
namespace {

using std::chrono::milliseconds;
using Clock = AutosaveSchedule::Clock;

// Only offsets from this epoch matter; At turns a millisecond count into a time point.
const Clock::time_point kStart{};

Clock::time_point At(int ms) {
    return kStart + milliseconds(ms);
}

TEST(cabrillo_AutosaveSchedule, WaitsForAPauseButNotLongerThanTheLatest) {
    AutosaveSchedule schedule;
    EXPECT_FALSE(schedule.due());
    EXPECT_FALSE(schedule.unsaved());

    schedule.changed(At(1000));
    EXPECT_EQ(schedule.due(), At(3000)) << "two seconds after a lone change";
    EXPECT_TRUE(schedule.unsaved());

    for (int ms = 1500; ms <= 20000; ms += 500) {  // typing on without a pause
        schedule.changed(At(ms));
    }
    // Changes every 500 ms never leave a two-second pause, so the latest delay counts from the
    // first unsaved change at 1000, giving 9000.
    EXPECT_EQ(schedule.due(), At(9000)) << "eight seconds after the first unsaved change";
}

TEST(cabrillo_AutosaveSchedule, WritesStartFiveSecondsApart) {
    AutosaveSchedule schedule;
    schedule.changed(At(0));
    schedule.writeStarted(At(2000));
    schedule.changed(At(2100));
    EXPECT_FALSE(schedule.due()) << "not while a write runs";
    schedule.writeEnded(true);
    EXPECT_EQ(schedule.due(), At(7000)) << "the pause ends at 4100, the spacing at 7000";
    EXPECT_TRUE(schedule.unsaved()) << "the change came after the snapshot";

    schedule.writeStarted(At(7000));
    schedule.writeEnded(true);
    EXPECT_FALSE(schedule.due());
    EXPECT_FALSE(schedule.unsaved());
}

TEST(cabrillo_AutosaveSchedule, FailedWriteWaitsForTheNextChangeOrARetry) {
    AutosaveSchedule schedule;
    schedule.changed(At(0));
    schedule.writeStarted(At(2000));
    schedule.writeEnded(false);
    EXPECT_FALSE(schedule.due());
    EXPECT_TRUE(schedule.unsaved());

    schedule.retry(At(3000));
    // The pause from the retry would end at 5000, but the spacing from the failed write's start at
    // 2000 ends later, at 7000.
    EXPECT_EQ(schedule.due(), At(7000));

    schedule.saved();  // the close wrote everything
    EXPECT_FALSE(schedule.due());
    EXPECT_FALSE(schedule.unsaved());
    schedule.retry(At(9000));
    EXPECT_FALSE(schedule.due()) << "nothing failed any more";
}

// Random typing, with writes that take a while: every change reaches a write that starts
// within the latest delay (plus a running write), and no two writes start closer than the
// spacing.
TEST(cabrillo_AutosaveSchedule, RandomTypingKeepsBothPromises) {
    std::mt19937 random(20261217);
    for (int run = 0; run < 50; ++run) {
        AutosaveSchedule schedule;
        std::vector<int> changes;
        for (int ms = 0; ms < 60000;) {
            // Odd runs type every 1 to 900 ms and never pause two seconds, so the latest delay
            // decides; even runs leave gaps up to six seconds, so the pause decides.
            ms += std::uniform_int_distribution<int>(1, run % 2 ? 900 : 6000)(random);
            changes.push_back(ms);
        }
        const int writeTakes = std::uniform_int_distribution<int>(0, 1500)(random);
        std::vector<int> writeStarts;
        int writeEnds = -1;
        std::size_t next = 0;
        // The last change falls before 66000, which leaves room for its write within 80000.
        for (int ms = 0; ms < 80000; ++ms) {
            if (ms == writeEnds) {
                schedule.writeEnded(true);
            }
            while (next < changes.size() && changes[next] == ms) {
                schedule.changed(At(ms));
                ++next;
            }
            if (const auto due = schedule.due(); due && *due <= At(ms)) {
                schedule.writeStarted(At(ms));
                writeStarts.push_back(ms);
                // The extra millisecond makes a zero-length write end on a later step than the one
                // it started on.
                writeEnds = ms + writeTakes + 1;
            }
        }
        for (std::size_t i = 1; i < writeStarts.size(); ++i) {
            EXPECT_GE(writeStarts[i] - writeStarts[i - 1], 5000);
        }
        for (const int change : changes) {
            // A change and a write on the same step count together, since changes are fed before
            // due() is read; change - 1 lets that write be found.
            auto write = std::upper_bound(writeStarts.begin(), writeStarts.end(), change - 1);
            ASSERT_NE(write, writeStarts.end()) << "change at " << change << " never written";
            EXPECT_LE(*write - change, 8000 + writeTakes + 1) << "change at " << change;
        }
        EXPECT_FALSE(schedule.unsaved());
    }
}

}  // namespace
}  // namespace lumivex
