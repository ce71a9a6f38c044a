// Windows-1252 beside Unicode, the one place that knows the code page.
//
// It differs from Latin-1 only in the codes 128 to 159. The five codes that it leaves undefined
// stand for the control character of the same number, so every byte survives the way to
// Unicode and back.
#pragma once

#include <string>
#include <string_view>

namespace lumivex {

// The character of a byte.
char32_t Windows1252ToUnicode(unsigned char byte);

// The byte of a character, or "?" for a character that the code page lacks.
char UnicodeToWindows1252(char32_t character);

// The text in printable ASCII (codes 32 to 126), for formats that hold nothing else: an accented
// letter becomes its letter ("\xE4" a-umlaut gives "a"), a ligature its letters ("\xC6" gives
// "AE", "\xDF" gives "ss"), typographic quotes and dashes their plain forms, a control
// character a blank, and a character without a close form "?".
std::string ClosestAscii(std::string_view text);

}  // namespace lumivex
