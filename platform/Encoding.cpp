#include "platform/Encoding.h"

#include <array>

namespace lumivex {

namespace {

// Windows-1252 differs from Latin-1 only in the codes 128 to 159. The five codes that it
// leaves undefined keep the control character of the same number, so every byte survives the
// way to a widget and back.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr int kFirstHighControl = 0x80;

char ByteOf(char16_t unit) {
    if (unit < kFirstHighControl || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit) {
            return static_cast<char>(kFirstHighControl + static_cast<int>(i));
        }
    }
    return '?';
}

}  // namespace

QString ToQt(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        const bool high = code >= kFirstHighControl && code < 0xA0;
        *out++ = QChar(high ? kHighControls[code - kFirstHighControl] : char16_t{code});
    }
    return text;
}

std::string FromQt(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the code page, one "?"
            bytes += '?';
        } else {
            bytes += ByteOf(unit.unicode());
        }
    }
    return bytes;
}

}  // namespace lumivex
