#include "cabrillo/core/TagSearch.h"

#include "platform/core/Text.h"

namespace lumivex {

namespace {
constexpr std::size_t kMaxValueChars = 100;
}  // namespace

bool HoldsTag(std::string_view line, std::string_view tag) {
    std::size_t start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) <= ' ') {
        ++start;
    }
    return line.substr(start).starts_with(tag);
}

std::string TagValue(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    return Trim(line.substr(colon + 1, kMaxValueChars));
}

std::optional<std::size_t> TagSearch::findTagLine(std::string_view tag) {
    return searchFrom(0, tag);
}

std::optional<std::size_t> TagSearch::findNextTagLine(std::string_view tag) {
    return searchFrom(nextTagLine_, tag);
}

std::string TagSearch::findTag(std::string_view tag) {
    return valueOf(findTagLine(tag));
}

std::string TagSearch::findNextTag(std::string_view tag) {
    return valueOf(findNextTagLine(tag));
}

std::optional<std::size_t> TagSearch::searchFrom(std::size_t first, std::string_view tag) {
    for (std::size_t line = first; line < lines_.size(); ++line) {
        if (HoldsTag(lines_[line], tag)) {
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
