#include "cabrillo/core/QsoLayout.h"

namespace lumivex {

void AppendQsoLine(std::string& out, const QsoValues& values) {
    out += kQsoTag;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        const std::string_view value = values[field];
        const std::size_t padding = value.size() < width ? width - value.size() : 0;
        out += ' ';
        if (!leftAligned) {
            out.append(padding, ' ');
        }
        out += value;
        if (leftAligned) {
            out.append(padding, ' ');
        }
    }
}

std::string FormatQsoLine(const QsoValues& values) {
    std::string line;
    line.reserve(96);
    AppendQsoLine(line, values);
    return line;
}

}  // namespace lumivex
