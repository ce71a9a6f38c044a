/*
 * Checks how SplitLogText chooses an encoding. A log's bytes are converted from UTF-8 to
 * Windows-1252 only when the text, read up to any NUL, is entirely well-formed multi-byte UTF-8
 * and no CREATED-BY line names this program. Otherwise every byte passes through unchanged. Lines
 * are split after the conversion, and the optional cut flag reports bytes dropped at a NUL.
 */
#include <gtest/gtest.h>

#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/Utf8Text.h"

namespace lumivex {
namespace {

// One bad sequence anywhere keeps the whole text as it is. A code point with no Windows-1252 byte
// becomes '?', while a C1 control with an undefined code keeps its byte value.
TEST(cabrillo_Utf8Text, OnlyWellFormedMultiByteUtf8IsConverted) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string read;  // what a file of these bytes reads as
    };
    const Case cases[] = {
        {"plain ASCII stays", "NAME: Matti", "NAME: Matti"},
        {"Windows-1252 stays", "NAME: Meik\xe4l\xe4inen", "NAME: Meik\xe4l\xe4inen"},
        {"UTF-8 letters", "NAME: Meik\xc3\xa4l\xc3\xa4inen", "NAME: Meik\xe4l\xe4inen"},
        {"euro sign and quotes", "\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d", "\x80 \x93x\x94"},
        {"outside Windows-1252", "\xce\xa9 \xf0\x9f\x98\x80 \xc2\x85", "? ? ?"},
        {"byte-order mark dropped", "\xef\xbb\xbfQSO: \xc3\xb6", "QSO: \xf6"},
        {"mixed UTF-8 and Windows-1252 stays", "\xc3\xa4 \xe4", "\xc3\xa4 \xe4"},
        {"overlong form stays", "\xc0\xaf \xc3\xa4", "\xc0\xaf \xc3\xa4"},
        {"surrogate stays", "\xed\xa0\x80", "\xed\xa0\x80"},
        {"above U+10FFFF stays", "\xf4\x90\x80\x80", "\xf4\x90\x80\x80"},
        {"cut sequence at the end stays", "\xc3\xa4\xc3", "\xc3\xa4\xc3"},
        {"C1 control of an undefined code keeps its byte", "\xc2\x81\xc3\xa4", "\x81\xe4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = SplitLogText(c.bytes);
        // No case holds a line break, so any count other than one means the split itself went
        // wrong.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.read);
    }
}

// The program writes Windows-1252, whose bytes may happen to form UTF-8 ("\xc9\x85" is "É…" and
// U+0245): its own log reads back as it was written.
TEST(cabrillo_Utf8Text, LogThatNamesThisProgramIsReadAsWindows1252) {
    struct Case {
        const char* name;
        std::string createdBy;
        bool converted;
    };
    const Case cases[] = {
        {"this program", "CREATED-BY: Lumivex V0.01", false},
        {"this program, no version", "CREATED-BY:  Lumivex", false},
        {"another program", "CREATED-BY: N1MM Logger+ 1.0", true},
        {"a name that starts alike", "CREATED-BY: LumivexPro 2", true},
        {"not the tag", "X-CREATED-BY: Lumivex V0.01", true},
        {"no such line", "SOAPBOX: made by Lumivex", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same NAME and SOAPBOX bytes go with each CREATED-BY variant. Only that exact tag
        // naming this program, with or without a version, blocks the conversion, and the test
        // shows it blocks it for every line.
        const std::string text = "START-OF-LOG: 3.0\r\nNAME: JOS\xc9\x85\r\n" + c.createdBy +
                                 "\r\nSOAPBOX: \xc3\xa4\r\n";
        const std::vector<std::string> lines = SplitLogText(text);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[1], c.converted ? "NAME: JOS?" : "NAME: JOS\xc9\x85");
        EXPECT_EQ(lines[3], c.converted ? "SOAPBOX: \xe4" : "SOAPBOX: \xc3\xa4");
    }
}

TEST(cabrillo_Utf8Text, ConvertsBeforeSplittingAndStopsAtNul) {
    bool cut = false;
    EXPECT_EQ(SplitLogText("NAME: J\xc3\xa4rvi\r\nQSO: x\r\n", &cut),
              (std::vector<std::string>{"NAME: J\xe4rvi", "QSO: x"}));
    EXPECT_FALSE(cut);
    // The part after a NUL byte is not read, and so does not decide the encoding.
    EXPECT_EQ(SplitLogText(std::string("\xc3\xa4\n\0\xe4", 5), &cut),
              std::vector<std::string>{"\xe4"});
    // The explicit length 5 keeps the NUL and the byte after it in the std::string, which the
    // bare-pointer constructor would drop. The second call therefore sets cut.
    EXPECT_TRUE(cut);
    // The empty string holds no multi-byte sequence. Converting directly turns a byte that cannot
    // be part of UTF-8 into '?'.
    EXPECT_FALSE(IsMultiByteUtf8(""));
    EXPECT_EQ(Utf8ToWindows1252("a\xff"), "a?");
}

}  // namespace
}  // namespace lumivex
