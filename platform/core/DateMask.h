// The contest date field's mask: four optional digits, "-", two optional digits, "-", two
// required digits. Blanks of missing optional digits stand before the digits of their field; a
// blank of a missing required digit (the day's) stays where it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumivex {

inline constexpr std::size_t kDateMaskLength = 10;

// True for a text of ten characters with "-" at positions 5 and 8 and only digits and blanks
// elsewhere, such as every text the field shows ("2017-09-23", "2017- 9-23", "2017-  -  ").
bool HasMaskShape(std::string_view text);

// Fits an assigned text to the mask, as the field shows it: ten characters, "-" at positions
// 5 and 8, digits where the text gives them and blanks elsewhere. A text of the mask's shape
// keeps every digit and blank in its field, the blanks of the year and month put before the
// digits ("2017-09- 3", "2017-09-2 " and "2017- 9-23" come back unchanged, "2017-9 -23" reads
// "2017- 9-23"). Any other text: the digits
// fill the fields from the left as typing would: a field ends when it is full or at any character
// that is no digit, which is used up as its separator ("20170923" gives "2017-09-23", "2017/9/23"
// gives "2017- 9-23").
std::string FitDateMask(std::string_view text);

// A date typed as a shortcut, as "YYYY-MM-DD": eight digits "20261213" or six "261213" (the
// year in this century), blanks at the ends allowed, or the field as it shows six digits typed
// one after the other ("2612-13-  "). Nothing for any other text, or when the month is not 01 to
// 12 or the day not 01 to 31.
std::optional<std::string> ExpandedDateShortcut(std::string_view text);

// The text of a field as shown while it is being typed into (ten characters, separators in
// place, blanks where no digit was typed), with the blanks of the year and the month put before
// their digits: "2017-9 -23" reads "2017- 9-23", "2017-09-2 " stays.
std::string AlignDateFields(std::string_view shown);

}  // namespace lumivex
