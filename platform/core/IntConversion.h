// The standard integer conversion of cell texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumivex {

// Skips leading blanks, then reads an optional "+" or "-" followed by decimal digits, or by
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow. Throws
// ConversionError ("'<text>' is not a valid integer value") for the empty text, a trailing
// blank, any other character, or a decimal value outside the 32-bit signed range.
// Hexadecimal values of up to eight digits wrap into the 32-bit range.
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int64_t value);

}  // namespace lumivex
