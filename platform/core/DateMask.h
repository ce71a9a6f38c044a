// The contest date field's mask: four optional digits, "-", two optional digits, "-", two
// required digits. Blanks of missing optional digits stand before the digits of their field.
#pragma once

#include <string>
#include <string_view>

namespace lumivex {

inline constexpr std::size_t kDateMaskLength = 10;

// Fits an assigned text to the mask, as the field shows it: ten characters, "-" at positions
// 5 and 8, digits where the text gives them and blanks elsewhere. A text that already fits
// ("2017-09-23") comes back unchanged. Digits beyond a field's width are dropped; a field
// ends early at a separator or at any character that is no digit.
std::string FitDateMask(std::string_view text);

}  // namespace lumivex
