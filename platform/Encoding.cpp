/*
 * Maps text one unit at a time between single-byte Windows-1252 strings and QString, going through
 * the table functions in both directions.
 */
#include "platform/Encoding.h"

#include "platform/core/Windows1252.h"

namespace lumivex {

QString ToQt(std::string_view bytes) {
    // Each byte becomes exactly one UTF-16 unit, so the length is fixed before the loop.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        *out++ = QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(c))));
    }
    return text;
}

std::string FromQt(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A surrogate pair becomes one "?" byte. A lone surrogate goes through
        // UnicodeToWindows1252 on its own.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the code page, one "?"
            bytes += '?';
        } else {
            bytes += UnicodeToWindows1252(unit.unicode());
        }
    }
    return bytes;
}

}  // namespace lumivex
