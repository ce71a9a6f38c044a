/*
 * Tests the station rules that follow from the operator's picks. A contest's position in
 * ContestItems gives its mode, and the mode gives the default report and the proposed log file
 * name. AcceptsRstKey decides which keys the report field takes, given how many characters it
 * already holds. A contest index of -1, or one past the list, yields no mode, so a typed contest
 * name leaves the mode as it stands. The last test pins the exact list texts the operator sees,
 * trailing blanks included.
 */
#include <gtest/gtest.h>

#include <string>

#include "log/core/StationLists.h"
#include "log/core/StationRules.h"

namespace lumivex {
namespace {

// expected holds one mode per contest item in list order. The size check comes first so the loop
// cannot index past ContestItems when the two lists drift apart.
TEST(StationRules, EveryContestItemSetsItsMode) {
    const char* const expected[] = {"CW", "PH", "CW", "CW", "PH", "PH",
                                    "CW", "CW", "PH", "CW", "PH"};
    ASSERT_EQ(ContestItems().size(), std::size(expected));
    for (int item = 0; item < static_cast<int>(std::size(expected)); ++item) {
        SCOPED_TRACE(ContestItems()[static_cast<std::size_t>(item)]);
        ASSERT_TRUE(ModeOfContest(item).has_value());
        EXPECT_EQ(*ModeOfContest(item), expected[item]);
    }
}

TEST(StationRules, NoItemSelectedLeavesTheModeAlone) {
    EXPECT_FALSE(ModeOfContest(-1).has_value());  // a typed contest name
    EXPECT_FALSE(ModeOfContest(11).has_value());
}

// Only the exact text "PH" gets "59". Lower case, a trailing blank or any other caption falls back
// to "599".
TEST(StationRules, OnlyPhoneGetsTheShortReport) {
    EXPECT_EQ(DefaultRstForMode("PH"), "59");
    EXPECT_EQ(DefaultRstForMode("CW"), "599");
    EXPECT_EQ(DefaultRstForMode("Mode"), "599");  // the caption before any contest was picked
    EXPECT_EQ(DefaultRstForMode("ph"), "599");
    EXPECT_EQ(DefaultRstForMode("PH "), "599");
}

// Only the exact mode "CW" gives "_CW", and anything else gives "_SSB". Slash, backslash, colon,
// star, question mark, quote, angle brackets, bar and control characters each become one
// underscore. Case, blanks and high bytes are kept.
TEST(StationRules, ProposedFileName) {
    struct Case {
        const char* what;
        std::string callsign;
        const char* mode;
        const char* expected;
    };
    // The control-character callsign is split into two literals so the 2 is not read as part of
    // the hex escape, and its length of 4 is given explicitly.
    const Case cases[] = {
        {"cw", "OH2ABC", "CW", "OH2ABC_CW.log"},
        {"phone", "OH2ABC", "PH", "OH2ABC_SSB.log"},
        {"start caption counts as not CW", "OH2ABC", "Mode", "OH2ABC_SSB.log"},
        {"empty callsign, cw", "", "CW", "_CW.log"},
        {"empty callsign, phone", "", "PH", "_SSB.log"},
        {"portable call does not point into a folder", "OH2ABC/P", "CW", "OH2ABC_P_CW.log"},
        {"other characters a file name cannot hold", "A\\B:C*D?E\"F<G>H|I", "CW",
         "A_B_C_D_E_F_G_H_I_CW.log"},
        {"control character",
         std::string("OH\x01"
                     "2",
                     4),
         "CW", "OH_2_CW.log"},
        {"callsign kept as typed otherwise", " oh2abc \xc4", "CW", " oh2abc \xc4_CW.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProposedFileName(c.callsign, c.mode), c.expected);
    }
}

// A digit is taken only while the field holds fewer than three characters, so at 3 or 4 it is
// refused. Backspace is taken at any length.
TEST(StationRules, ReportEditTakesDigitsUpToThreeAndBackspace) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        EXPECT_TRUE(AcceptsRstKey(digit, 0)) << digit;
        EXPECT_TRUE(AcceptsRstKey(digit, 2)) << digit;
        EXPECT_FALSE(AcceptsRstKey(digit, 3)) << digit;
    }
    EXPECT_FALSE(AcceptsRstKey('5', 4));
    EXPECT_TRUE(AcceptsRstKey('\b', 0));
    EXPECT_TRUE(AcceptsRstKey('\b', 3));
    for (int code = 0; code < 256; ++code) {
        const char key = static_cast<char>(code);
        // Every other one of the 256 char values is refused, even with the field empty.
        if (key != '\b' && (key < '0' || key > '9')) {
            EXPECT_FALSE(AcceptsRstKey(key, 0)) << code;
        }
    }
}

// The items keep their trailing blanks as shown, so any code that compares against these texts
// must keep those blanks too.
TEST(StationLists, ItemsAsTheOperatorSeesThem) {
    EXPECT_EQ(ContestItems()[2], "KUUTOSTEN-KUUDENNEN-P\xc4IV\xc4N-CUP CW");
    EXPECT_EQ(ContestItems()[6], "SAINION-MUISTOKILPAILU ");
    EXPECT_EQ(ContestItems()[10], "NRAU SSB ");
    ASSERT_EQ(CategoryItems().size(), 5u);
    EXPECT_EQ(CategoryItems()[3], "SINGLE-OP NOVICE-TECH");
    ASSERT_EQ(RegionItems().size(), 18u);
    EXPECT_EQ(RegionItems()[10], "PM Pirkanmaa SA Satakunta");
    EXPECT_EQ(RegionItems()[12], "KT Kanta-H\xe4me");
}

}  // namespace
}  // namespace lumivex
