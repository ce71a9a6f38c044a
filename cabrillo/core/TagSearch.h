// Finds Cabrillo header and QSO lines by their tags.
//
// A line holds a tag only when the tag starts the line, after optional leading blanks (codes of
// 32 or less); the comparison is exact and case-sensitive. So "X-QSO:" and a soapbox text that
// mentions "QSO:" hold no "QSO:" tag.
//
// A tag's value is what the writer wrote after the tag: the text after the first colon of its
// line, without the one blank that the writer puts after the colon, at most 100 characters of
// it. A value right after the colon (older logs wrote "OPERATORS:X") reads the same. Nothing
// else is trimmed, so a value with blanks at its ends, such as the contest "NRAU SSB ", comes
// back whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

inline constexpr std::size_t kMaxTagValueChars = 100;

bool HoldsTag(std::string_view line, std::string_view tag);
std::string TagValue(std::string_view line);

// Walks the lines of one log. `FindNextTag` continues after the line that the last search
// found, so repeated calls visit successive lines with the same tag. A search that finds
// nothing leaves the next one at the end, so it finds nothing either and never starts over.
class TagSearch {
  public:
    explicit TagSearch(const std::vector<std::string>& lines) : lines_(lines) {}

    // The index of the line found, from the first line or from `NextTagLine()`.
    std::optional<std::size_t> FindTagLine(std::string_view tag);
    std::optional<std::size_t> FindNextTagLine(std::string_view tag);

    // The value of the line found, or the empty text when no line holds the tag.
    std::string FindTag(std::string_view tag);
    std::string FindNextTag(std::string_view tag);

    std::size_t NextTagLine() const { return nextTagLine_; }

  private:
    std::optional<std::size_t> searchFrom(std::size_t first, std::string_view tag);
    std::string valueOf(std::optional<std::size_t> line) const;

    const std::vector<std::string>& lines_;
    std::size_t nextTagLine_ = 0;
};

}  // namespace lumivex
