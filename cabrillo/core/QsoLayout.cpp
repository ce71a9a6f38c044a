#include "cabrillo/core/QsoLayout.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Text.h"

namespace lumivex {

std::string FormatQsoLine(const QsoValues& values) {
    std::string line;
    line.reserve(96);
    AppendQsoLine(line, values);
    return line;
}

std::size_t TrimQsoLineEnd(QsoValues& values) {
    // Blanks at the end of a line are no part of a value: a reader drops them. So the values at
    // the end that are blank are written empty, and the last one that is not loses its trailing
    // blanks.
    for (std::size_t field = kQsoFieldCount; field-- > 0;) {
        std::string_view& value = values[field];
        while (!value.empty() && IsBlankChar(value.back())) {
            value.remove_suffix(1);
        }
        if (!value.empty()) {
            break;
        }
    }
    std::size_t size = kQsoTag.size();
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        size += 1 + std::max(kQsoFieldFormats[field].width, values[field].size());
    }
    return size;
}

char* PutQsoLine(char* out, const QsoValues& values) {
    std::memcpy(out, kQsoTag.data(), kQsoTag.size());
    out += kQsoTag.size();
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        const std::string_view value = values[field];
        const std::size_t padding = value.size() < width ? width - value.size() : 0;
        // The blank before the field and its padding in one go: at most 13 bytes.
        std::memset(out, ' ', 16);
        out += 1 + (leftAligned ? 0 : padding);
        CopyShortText(out, value);
        out += value.size();
        if (leftAligned) {
            std::memset(out, ' ', 16);
            out += padding;
        }
    }
    return out;
}

void AppendQsoLine(std::string& line, const QsoValues& values) {
    QsoValues written = values;
    const std::size_t size = TrimQsoLineEnd(written);
    // The line grows once, with room for the blanks that are set sixteen at a time.
    const std::size_t start = line.size();
    line.resize(start + size + kQsoLineSlack);
    PutQsoLine(line.data() + start, written);
    line.resize(start + size);
}

}  // namespace lumivex
