// Files written by other loggers in UTF-8, read into the single-byte Windows-1252 text that the
// rest of the program holds.
#pragma once

#include <string>
#include <string_view>

namespace lumivex {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) and holds at least one sequence of two or more bytes. Plain ASCII is false: it reads
// the same either way.
bool IsMultiByteUtf8(std::string_view text);

// Converts well-formed UTF-8 to Windows-1252; a character that Windows-1252 cannot hold becomes
// one "?". A byte-order mark at the very start is dropped.
std::string Utf8ToWindows1252(std::string_view utf8);

// Converts Windows-1252 text to UTF-8, for a terminal; the five bytes that Windows-1252 leaves
// undefined stand for the control characters of the same code.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace lumivex
