/*
 * Finds tagged lines and their values. HoldsTag tests one line and TagValue cuts out its value.
 * TagSearch walks its lines with a cursor, nextTagLine_, which every search moves to just past its
 * find or to the end. FindTag always starts from the first line, while FindNextTag goes on from
 * the cursor.
 */
#include "cabrillo/core/TagSearch.h"

#include "platform/core/Text.h"

namespace lumivex {

bool HoldsTag(std::string_view line, std::string_view tag) {
    std::size_t start = 0;
    // Skips blanks as IsBlankChar counts them, so "  QSO:" still holds the tag "QSO:".
    while (start < line.size() && IsBlankChar(line[start])) {
        ++start;
    }
    return line.substr(start).starts_with(tag);
}

std::string TagValue(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    std::string_view value = line.substr(colon + 1);
    // Only one blank is dropped, so "X:  a" gives " a".
    if (value.starts_with(' ')) {
        value.remove_prefix(1);
    }
    // The cap counts from after that blank: a 150-character value comes back as its first 100.
    return std::string(value.substr(0, kMaxTagValueChars));
}

std::optional<std::size_t> TagSearch::FindTagLine(std::string_view tag) {
    return searchFrom(0, tag);
}

std::optional<std::size_t> TagSearch::FindNextTagLine(std::string_view tag) {
    return searchFrom(nextTagLine_, tag);
}

std::string TagSearch::FindTag(std::string_view tag) {
    return valueOf(FindTagLine(tag));
}

std::string TagSearch::FindNextTag(std::string_view tag) {
    return valueOf(FindNextTagLine(tag));
}

std::optional<std::size_t> TagSearch::searchFrom(std::size_t first, std::string_view tag) {
    for (std::size_t line = first; line < lines_.size(); ++line) {
        if (HoldsTag(lines_[line], tag)) {
            // FindTagLine sets the cursor too, so a FindNextTag after it goes on from this find.
            nextTagLine_ = line + 1;
            return line;
        }
    }
    nextTagLine_ = lines_.size();
    return std::nullopt;
}

std::string TagSearch::valueOf(std::optional<std::size_t> line) const {
    return line ? TagValue(lines_[*line]) : std::string();
}

}  // namespace lumivex
