#include "cabrillo/core/QsoLayout.h"

#include "platform/core/Text.h"

namespace lumivex {

std::string FormatQsoLine(const QsoValues& values) {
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
    std::string line;
    line.reserve(96);
    line += kQsoTag;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        const std::string_view value = written[field];
        const std::size_t padding = value.size() < width ? width - value.size() : 0;
        line += ' ';
        if (!leftAligned) {
            line.append(padding, ' ');
        }
        line += value;
        if (leftAligned) {
            line.append(padding, ' ');
        }
    }
    return line;
}

}  // namespace lumivex
