/*
 * Tests the date-mask helpers behind the date field. FitDateMask turns any assigned text into the
 * fixed YYYY-MM-DD shape of kDateMaskLength characters, using blanks for missing digits.
 * AlignDateFields moves blanks typed after the year's or month's digits in front of them.
 * ExpandedDateShortcut turns six or eight bare digits into a whole date. A fitted text must fit
 * again unchanged, so the field's own texts can be stored and assigned back without drifting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/DateMask.h"

namespace lumivex {
namespace {

// what labels the case in the failure trace, text is the input and shown is the expected result.
struct Case {
    const char* what;
    const char* text;
    const char* shown;
};

// For example, "2017-9-3" keeps its year while month 9 and day 3 each stand right in their two
// places, giving "2017- 9- 3". Any non-digit ends a field, so "ab" leaves only the separators.
TEST(DateMask, AssignedTextIsFittedToTheMask) {
    const Case cases[] = {
        {"a fitting date stays as it is", "2017-09-23", "2017-09-23"},
        {"empty text leaves only the separators", "", "    -  -  "},
        {"short month and day stand right in their fields", "2017-9-3", "2017- 9- 3"},
        {"two-digit year", "17-09-23", "  17-09-23"},
        {"any separator character", "2017/09/23", "2017-09-23"},
        {"digits without separators fill the fields in turn", "20170923", "2017-09-23"},
        {"date part of a longer text", "2017-09-23 14:07", "2017-09-23"},
        {"missing day", "2017-09", "2017-09-  "},
        {"letters end a field", "ab", "    -  -  "},
        // The field's own texts, blanks for missing digits, as a log brings them back.
        {"day with a missing digit stays", "2017-09- 3", "2017-09- 3"},
        {"one-digit month stays", "2017- 9-23", "2017- 9-23"},
        {"month and day missing stay", "2017-  -  ", "2017-  -  "},
        {"nothing but separators stays", "    -  -  ", "    -  -  "},
        {"blanks of the shape move before the month's digits", "2017-9 -2 ", "2017- 9-2 "},
        {"the day's blanks stay where they stand", "2017-09-2 ", "2017-09-2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = FitDateMask(c.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shown.size(), kDateMaskLength);
        // Fitting twice must change nothing, or a date would shift each time it is saved and
        // loaded again.
        EXPECT_EQ(FitDateMask(shown), shown) << "a fitted text fits again unchanged";
    }
}

// Only the year and month are aligned. In "2 1 -0 -2 " the year becomes "  21" and the month " 0",
// while the day's "2 " stays as typed.
TEST(DateMask, TypedFieldsReadWithTheirBlanksFirst) {
    const Case cases[] = {
        {"complete date", "2017-09-23", "2017-09-23"},
        {"one month digit typed", "2017-9 -23", "2017- 9-23"},
        {"two year digits typed", "17  -09-23", "  17-09-23"},
        {"nothing typed", "    -  -  ", "    -  -  "},
        {"digit typed after a gap", "2 1 -0 -2 ", "  21- 0-2 "},
        {"day's first digit deleted", "2017-09- 3", "2017-09- 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AlignDateFields(c.text), c.shown);
    }
}

// Six digits take the year in 2000 to 2099, so 261213 gives 2026-12-13. Month 00 or 13 and day 00
// or 32 are refused. The masked field's own form counts only when exactly six digits fill the year
// and month with the day left empty. An already complete "2026-12-13" has nothing to expand and
// gives nullopt.
TEST(DateMask, DateShortcutsGiveTheWholeDate) {
    const struct {
        const char* what;
        const char* text;
        std::optional<std::string> date;
    } cases[] = {
        {"eight digits", "20261213", "2026-12-13"},
        {"six digits, the year in this century", "261213", "2026-12-13"},
        {"blanks at the ends", " 261213 ", "2026-12-13"},
        {"six digits as the field shows them typed", "2612-13-  ", "2026-12-13"},
        {"eight digits as the field shows them typed", "2026-12-13", std::nullopt},
        {"first and last month and day", "260101", "2026-01-01"},
        {"month 00", "260013", std::nullopt},
        {"month 13", "261313", std::nullopt},
        {"day 00", "261200", std::nullopt},
        {"day 32", "20261232", std::nullopt},
        {"seven digits", "2612131", std::nullopt},
        {"a blank inside", "26 1213", std::nullopt},
        {"a day typed in the field", "2612-13- 1", std::nullopt},
        {"five digits in the field", " 612-13-  ", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExpandedDateShortcut(c.text), c.date);
    }
}

}  // namespace
}  // namespace lumivex
