/*
 * Checks the plain text helpers behind the clock: ClockTimeFrom keeps four fixed characters of the
 * long time, the formatters pad with zeros, ClockTick bundles the three texts, and ClickModeLabel
 * picks the next mode from the label's exact caption.
 */
#include <gtest/gtest.h>

#include "entry/core/ClockText.h"

namespace lumivex {
namespace {

TEST(entry_ClockText, ClockTimeTakesFourFixedPositions) {
    struct Case {
        const char* longTime;
        const char* expected;
    };
    // Positions 0, 1, 3 and 4 are taken, so "9:05:30" gives "9:5:" and shorter text gives only
    // what exists.
    const Case cases[] = {
        {"14:07:09", "1407"},
        {"09:05:30", "0905"},
        {"9:05:30", "9:5:"},
        {"14:0", "140"},
        {"14:", "14"},
        {"1", "1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockTimeFrom(c.longTime), c.expected) << '"' << c.longTime << '"';
    }
}

TEST(entry_ClockText, TimeAndDateHaveLeadingZeros) {
    EXPECT_EQ(FormatLongTime(9, 5, 30), "09:05:30");
    EXPECT_EQ(FormatLongTime(0, 0, 0), "00:00:00");
    EXPECT_EQ(FormatLongTime(23, 59, 59), "23:59:59");
    EXPECT_EQ(FormatShortDate(2017, 9, 23), "2017-09-23");
    EXPECT_EQ(FormatShortDate(987, 1, 2), "0987-01-02");

    EXPECT_EQ(ClockTick(14, 7, 9, 2017, 9, 23), (ClockTickTexts{"14:07:09", "1407", "2017-09-23"}));
}

TEST(entry_ClockText, TheLabelCaptionDecidesTheMode) {
    EXPECT_EQ(ClickModeLabel("Manual Time"), (ModeLabelClick{"Real Time", true}));
    EXPECT_EQ(ClickModeLabel("Real Time"), (ModeLabelClick{"Manual Time", false}));
    // Only the exact caption "Manual Time" turns real time on; any other caption switches to
    // manual.
    EXPECT_EQ(ClickModeLabel("manual time"), (ModeLabelClick{"Manual Time", false}));
}

}  // namespace
}  // namespace lumivex
