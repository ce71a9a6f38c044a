// The integer conversion of cell texts against a reference written from its contract: leading
// blanks, an optional sign, then decimal digits within the 32-bit signed range, or up to eight
// hexadecimal digits after "$", "x", "X", "0x" or "0X", which wrap into the 32-bit range.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/core/Errors.h"
#include "platform/core/IntConversion.h"

namespace {

std::optional<std::int32_t> Reference(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(first);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    static const std::string_view kDigits = "0123456789abcdef";
    if (text.empty() || (base == 16 && text.size() > 8)) {
        return std::nullopt;
    }
    __int128 value = 0;
    for (const char c : text) {
        const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
        const std::size_t digit = kDigits.find(lower);
        if (digit == std::string_view::npos || static_cast<int>(digit) >= base) {
            return std::nullopt;
        }
        value = value * base + static_cast<int>(digit);
        if (value > (static_cast<__int128>(1) << 40)) {
            return std::nullopt;  // far beyond any value that converts
        }
    }
    if (negative) {
        value = -value;
    }
    if (base == 16) {
        // Eight hexadecimal digits are 32 bits, taken as a signed value.
        const auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
        return static_cast<std::int32_t>(bits);
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> converted;
    try {
        converted = lumivex::StrToInt(text);
    } catch (const lumivex::ConversionError& error) {
        const std::string message = lumivex::FormatMessage(lumivex::ErrorMsg::InvalidInteger, text);
        FUZZ_CHECK(std::string(error.what()) == message.c_str());  // both end at a NUL byte
    }
    FUZZ_CHECK(converted == Reference(text));
    if (converted) {
        FUZZ_CHECK(lumivex::StrToInt(lumivex::IntToStr(*converted)) == *converted);
    }
    return 0;
}
