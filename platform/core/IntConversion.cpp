/*
 * Parses a cell's integer text into a 32-bit value, and throws ConversionError naming the whole
 * text at the first thing it cannot read.
 */
#include "IntConversion.h"

#include "Errors.h"

namespace lumivex {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // -1 marks a character that is no hexadecimal digit.
    return -1;
}

[[noreturn]] void Fail(std::string_view text) {
    throw ConversionError(FormatMessage(ErrorMsg::InvalidInteger, text));
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    std::string_view rest = text.substr(at);
    bool hex = false;
    // "0x" is tried before "x", so "0x1F" drops both characters; the sign comes before any prefix,
    // so "-$10" is read while "$-10" fails.
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        hex = true;
        rest.remove_prefix(2);
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        hex = true;
        rest.remove_prefix(1);
    }
    // Fails for the empty text, a lone sign, or a prefix with no digits after it.
    if (rest.empty()) {
        Fail(text);
    }

    std::uint64_t magnitude = 0;
    if (hex) {
        // Eight digits at most, so the magnitude fits in 32 bits; leading zeros count too, so
        // "$000000001" fails.
        if (rest.size() > 8) {
            Fail(text);
        }
        for (char c : rest) {
            const int digit = HexDigitValue(c);
            if (digit < 0) {
                Fail(text);
            }
            magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
        }
        auto value = static_cast<std::uint32_t>(magnitude);
        if (negative) {
            // Unsigned negation wraps: "-$1" gives 0xFFFFFFFF, read as -1, the same as
            // "$FFFFFFFF".
            value = 0u - value;
        }
        return static_cast<std::int32_t>(value);
    }

    constexpr std::uint64_t kLimit = 2147483648ull;  // magnitude of the smallest value
    for (char c : rest) {
        if (c < '0' || c > '9') {
            Fail(text);
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked at each digit, so the magnitude stays far inside 64 bits.
        if (magnitude > kLimit) {
            Fail(text);
        }
    }
    // 2^31 stands only with a minus: "-2147483648" gives the smallest value, "2147483648" fails.
    if (!negative && magnitude == kLimit) {
        Fail(text);
    }
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace lumivex
