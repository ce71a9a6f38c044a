/*
 * Tests the byte-string text helpers and the text of error boxes. Trim cuts blanks and control
 * characters from both ends, and UpperCase changes small letters only. The alignment helpers pad
 * to a width but never shorten a text. ErrorBoxText adds a full stop only when the last character
 * sorts above '.'.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace lumivex {
namespace {

TEST(Text, TrimRemovesBlanksAndControlCharactersOnly) {
    EXPECT_EQ(Trim(" \t\r\n OH2ABC \x01"), "OH2ABC");
    // The characters up to and including the blank (codes 0x1f and 0x20 here) are trimmed, and a
    // text of nothing else trims to empty.
    EXPECT_EQ(Trim("\x1f\x20"), "");
    EXPECT_EQ(Trim("\xa0X\xa0"), "\xa0X\xa0");  // no-break space is code 160, not trimmed
    EXPECT_TRUE(IsBlank(" \t "));
    EXPECT_TRUE(IsBlank(""));
    EXPECT_FALSE(IsBlank(" . "));
}

TEST(Text, UpperCaseChangesSmallLettersOnly) {
    EXPECT_EQ(UpperCase("oh2abc/p"), "OH2ABC/P");
    EXPECT_EQ(UpperCase("\xe4\xf6\xe5\xfe"), "\xc4\xd6\xc5\xde");  // äöåþ
    EXPECT_EQ(UpperCase("{|}~\x7f\xf7\xff\xdf\x9a"), "{|}~\x7f\xf7\xff\xdf\x9a");
}

// AlignRight pads on the left, AlignLeft pads on the right, and a text longer than the width comes
// back whole. RightChars keeps the last characters, so "001234" with 3 gives "234".
TEST(Text, AlignNeverCuts) {
    EXPECT_EQ(AlignRight("12", 5), "   12");
    EXPECT_EQ(AlignLeft("12", 5), "12   ");
    EXPECT_EQ(AlignRight("123456", 5), "123456");
    EXPECT_EQ(LeftChars("K", 2), "K");
    EXPECT_EQ(RightChars("001234", 3), "234");
}

// Empty text stays empty. "x.log" ends in 'g', which sorts above '.', so it still gets a stop even
// though it contains a dot.
TEST(Errors, BoxTextAppendsFullStopAfterCharactersAboveDot) {
    EXPECT_EQ(ErrorBoxText("Stream write error"), "Stream write error.");
    EXPECT_EQ(ErrorBoxText("'' is not a valid integer value"), "'' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("Cannot open file x.log"), "Cannot open file x.log.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!");  // "!" comes before "."
    EXPECT_EQ(ErrorBoxText("a-"), "a-");        // '-' comes before '.'
    EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace lumivex
