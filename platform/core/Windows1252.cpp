/*
 * Converts single bytes between the code page and Unicode, and text to printable ASCII. Bytes 128
 * to 159 go through kHighCodes, indexed by the byte less 128; every other byte is its own code
 * point. The way back takes the same shortcut below 128 and from 160 to 255, and searches
 * kHighCodes for the rest.
 */
#include "platform/core/Windows1252.h"

#include <array>

namespace lumivex {

namespace {

constexpr char32_t kFirstHighCode = 0x80;
// One code point for each byte from 128 to 159, in order.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The closest ASCII of each code from 128 on; "?" where there is none.
constexpr std::array<const char*, 128> kAsciiOfHighCodes = {
    // 128-159: the code page's own characters; 129, 141, 143, 144 and 157 are undefined.
    "EUR", "?", ",", "f", "\"", "...", "+", "+", "^", "%", "S", "<", "OE", "?", "Z", "?",  //
    "?", "'", "'", "\"", "\"", "*", "-", "-", "~", "TM", "s", ">", "oe", "?", "z", "Y",    //
    // 160-191: signs; the no-break space is a blank and the soft hyphen a hyphen.
    " ", "!", "c", "?", "?", "?", "|", "?", "\"", "(C)", "a", "\"", "?", "-", "(R)", "-",    //
    "?", "+-", "2", "3", "'", "u", "?", ".", ",", "1", "o", "\"", "1/4", "1/2", "3/4", "?",  //
    // 192-255: the letters of the Latin-1 range.
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   //
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",  //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   //
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y"};

}  // namespace

std::string ClosestAscii(std::string_view text) {
    std::string ascii;
    // One byte a character is reserved, though one entry can add several, so the string may still
    // grow.
    ascii.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Control characters, 127 among them, become blanks rather than being dropped, so each
        // still takes one place.
        if (code < 32 || code == 127) {
            ascii += ' ';
        } else if (code < kFirstHighCode) {
            ascii += c;
        } else {
            ascii += kAsciiOfHighCodes[code - kFirstHighCode];
        }
    }
    return ascii;
}

char32_t Windows1252ToUnicode(unsigned char byte) {
    // Covers 128 to 159 only, so 160 and above come back as their own code point.
    const bool high = byte >= kFirstHighCode && byte < kFirstHighCode + kHighCodes.size();
    return high ? kHighCodes[byte - kFirstHighCode] : char32_t{byte};
}

char UnicodeToWindows1252(char32_t character) {
    if (character < kFirstHighCode || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<char>(character);
    }
    for (std::size_t i = 0; i < kHighCodes.size(); ++i) {
        if (kHighCodes[i] == character) {
            // Index i gives back byte 128 + i, the byte that Windows1252ToUnicode maps to this
            // character.
            return static_cast<char>(kFirstHighCode + i);
        }
    }
    return '?';
}

}  // namespace lumivex
