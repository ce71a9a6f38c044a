#include "DateMask.h"

#include <array>

namespace lumivex {

namespace {
constexpr std::array<std::size_t, 3> kFieldWidths = {4, 2, 2};
constexpr char kSeparator = '-';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string FitDateMask(std::string_view text) {
    std::string fitted;
    std::size_t at = 0;
    for (std::size_t field = 0; field < kFieldWidths.size(); ++field) {
        if (field > 0) {
            fitted += kSeparator;
        }
        std::string digits;
        while (at < text.size() && IsDigit(text[at])) {
            if (digits.size() < kFieldWidths[field]) {
                digits += text[at];
            }
            ++at;
        }
        // Whatever ended the field (a separator or anything else) is used up.
        if (at < text.size()) {
            ++at;
        }
        fitted += std::string(kFieldWidths[field] - digits.size(), ' ') + digits;
    }
    return fitted;
}

}  // namespace lumivex
