#include "cabrillo/core/QsoLayout.h"

namespace lumivex {

std::string FormatQsoLine(const QsoValues& values) {
    std::string line;
    line.reserve(96);
    line += kQsoTag;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        const std::string_view value = values[field];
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
