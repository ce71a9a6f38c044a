// The code page beside plain ASCII, for the formats that hold nothing else.
#include <gtest/gtest.h>

#include "platform/core/Windows1252.h"

namespace lumivex {
namespace {

// Each case pairs input bytes with the expected ASCII. One byte can become several characters, and
// a tab or byte 127 becomes a blank. Each of the five bytes in the '?' case gives a question mark.
TEST(platform_Windows1252, ClosestAsciiKeepsTheLetters) {
    const struct {
        const char* text;
        const char* ascii;
    } cases[] = {
        {"OH2ABC/P <599>", "OH2ABC/P <599>"},
        {"P\xE4ij\xE4t-H\xE4me", "Paijat-Hame"},
        {"\xC4\xD6\xC5\xE5\xF6", "AOAao"},
        {"Stra\xDF"
         "e \xC6\xE6",
         "Strasse AEae"},
        {"\x8A\x9A\x8E\x9E\x8C\x9C\x9F", "SsZzOEoeY"},
        {"\x93quoted\x94 \x96 \x85", "\"quoted\" - ..."},
        {"\x80 5", "EUR 5"},
        {"tab\there\x7F", "tab here "},
        {"\x81\x8D\x8F\x90\x9D", "?????"},
        {"\xA0", " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClosestAscii(c.text), c.ascii) << c.ascii;
    }
    // Each single byte from 1 to 255 must give a non-empty result made only of printable ASCII, 32
    // to 126.
    for (int code = 1; code < 256; ++code) {
        const std::string ascii = ClosestAscii(std::string(1, static_cast<char>(code)));
        ASSERT_FALSE(ascii.empty()) << code;
        for (const char c : ascii) {
            EXPECT_TRUE(c >= 32 && c < 127) << "code " << code;
        }
    }
}

}  // namespace
}  // namespace lumivex
