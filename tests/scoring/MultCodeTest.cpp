/*
 * Checks that a MultCode keeps only the first two bytes of the text it is built from, as raw
 * bytes. Equality holds only when the kept lengths and the kept bytes both match.
 */
#include <gtest/gtest.h>

#include "scoring/core/MultCode.h"

namespace lumivex {
namespace {

TEST(scoring_MultCode, KeepsTheFirstTwoCharacters) {
    EXPECT_EQ(MultCode("KE1").text(), "KE");
    EXPECT_EQ(MultCode("K").text(), "K");
    EXPECT_TRUE(MultCode("").empty());
    EXPECT_TRUE(MultCode().empty());
    // Bytes above 127 are kept unchanged, not mapped to letters.
    EXPECT_EQ(MultCode("\xc4\xe4x").text(), "\xc4\xe4");
}

TEST(scoring_MultCode, EqualityComparesLengthAndCountedBytes) {
    struct Case {
        const char* name;
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Case cases[] = {
        {"same code", "KE", "KE", true},
        {"cut to the same code", "KE1", "KEX", true},
        {"case matters", "KE", "ke", false},
        {"shorter code", "K", "KE", false},
        {"empty codes", "", "", true},
        {"empty against a blank", "", " ", false},
        {"NUL byte counts", std::string_view("K\0", 2), "K", false},
        {"accented letters", "\xc4X", "\xe4X", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MultCode(c.a) == MultCode(c.b), c.equal) << MultCode(c.a) << MultCode(c.b);
        // Both orders are compared so equality stays symmetric, including the NUL case, where
        // 'K\0' keeps two bytes and 'K' keeps one.
        EXPECT_EQ(MultCode(c.b) == MultCode(c.a), c.equal);
    }
}

}  // namespace
}  // namespace lumivex
