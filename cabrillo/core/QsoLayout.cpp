#include "cabrillo/core/QsoLayout.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace lumivex {

std::string FormatQsoLine(const QsoValues& values) {
    std::string line;
    line.reserve(96);
    AppendQsoLine(line, values);
    return line;
}

void AppendQsoLine(std::string& line, const QsoValues& values) {
    // Blanks at the end of a line are no part of a value: a reader drops them. So the values at
    // the end that are blank are written empty, and the last one that is not loses its trailing
    // blanks.
    QsoValues written = values;
    for (std::size_t field = kQsoFieldCount; field-- > 0;) {
        std::string_view& value = written[field];
        while (!value.empty() && IsBlankChar(value.back())) {
            value.remove_suffix(1);
        }
        if (!value.empty()) {
            break;
        }
    }
    // The line's length first: it grows once, filled with blanks, and the values go into place.
    std::size_t size = kQsoTag.size();
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        size += 1 + std::max(kQsoFieldFormats[field].width, written[field].size());
    }
    const std::size_t start = line.size();
    line.resize(start + size, ' ');
    char* out = line.data() + start;
    out = std::copy(kQsoTag.begin(), kQsoTag.end(), out);
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        const std::string_view value = written[field];
        const std::size_t padding = value.size() < width ? width - value.size() : 0;
        out += 1 + (leftAligned ? 0 : padding);
        out = std::copy(value.begin(), value.end(), out);
        out += leftAligned ? padding : 0;
    }
}

}  // namespace lumivex
