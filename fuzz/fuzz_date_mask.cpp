// The date field's mask: whatever text is assigned or shown, the field reads ten characters of
// its own shape, with the blanks of the year and the month before their digits (the day's
// digits are required ones: their blanks stay where they stand), and reading it again changes
// nothing. A date shortcut ("261213") gives a whole date of the same shape.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/core/DateMask.h"

namespace {

using lumivex::AlignDateFields;
using lumivex::FitDateMask;
using lumivex::HasMaskShape;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The mask's shape, and in the year and the month no blank after a digit.
bool IsAlignedDate(const std::string& date) {
    if (date.size() != lumivex::kDateMaskLength || date[4] != '-' || date[7] != '-' ||
        !HasMaskShape(date)) {
        return false;
    }
    for (const auto& [start, end] : {std::pair{0, 4}, std::pair{5, 7}}) {
        bool digitSeen = false;
        for (int at = start; at < end; ++at) {
            const char c = date[static_cast<std::size_t>(at)];
            if (!IsDigit(c) && (c != ' ' || digitSeen)) {
                return false;
            }
            digitSeen = digitSeen || IsDigit(c);
        }
    }
    return true;
}

std::string DigitsOf(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (IsDigit(c)) {
            digits += c;
        }
    }
    return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string fitted = FitDateMask(text);
    FUZZ_CHECK(IsAlignedDate(fitted));
    FUZZ_CHECK(HasMaskShape(fitted));
    FUZZ_CHECK(FitDateMask(fitted) == fitted);
    FUZZ_CHECK(AlignDateFields(fitted) == fitted);
    // Fitting never makes up a digit.
    FUZZ_CHECK(DigitsOf(fitted).size() <= DigitsOf(text).size());
    if (HasMaskShape(text)) {
        // A text of the field's shape loses no digit and keeps every digit in its field.
        FUZZ_CHECK(fitted == AlignDateFields(text));
        FUZZ_CHECK(DigitsOf(fitted) == DigitsOf(text));
    }

    // A date shortcut gives a whole date of the field's shape, the digits of the text with at
    // most the century put before them.
    if (const std::optional<std::string> date = lumivex::ExpandedDateShortcut(text)) {
        FUZZ_CHECK(IsAlignedDate(*date));
        FUZZ_CHECK(FitDateMask(*date) == *date);
        const std::string typed = DigitsOf(text);
        FUZZ_CHECK(DigitsOf(*date) == typed || DigitsOf(*date) == "20" + typed);
    }

    const std::string aligned = AlignDateFields(text);
    FUZZ_CHECK(IsAlignedDate(aligned));
    FUZZ_CHECK(AlignDateFields(aligned) == aligned);
    FUZZ_CHECK(FitDateMask(aligned) == aligned);
    return 0;
}
