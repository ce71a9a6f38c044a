// Lets QCOMPARE show both sides of a failed comparison of single-byte texts: bytes of 128 and
// above as \xNN, so that a wrong "\xc4" is told apart from a wrong "?".
#pragma once

#include <QTest>
#include <string>
#include <utility>
#include <vector>

namespace lumivex::testing {

inline std::string Printable(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string shown = "\"";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code < 127) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[code >> 4];
            shown += kHex[code & 15];
        }
    }
    return shown + "\"";
}

}  // namespace lumivex::testing

namespace QTest {

template <>
inline char* toString(const std::string& text) {
    return qstrdup(lumivex::testing::Printable(text).c_str());
}

template <>
inline char* toString(const std::vector<std::string>& lines) {
    std::string shown = "{";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        shown += (i ? ", " : "") + lumivex::testing::Printable(lines[i]);
    }
    return qstrdup((shown + "}").c_str());
}

template <>
inline char* toString(const std::pair<int, std::string>& value) {
    return qstrdup(
        ("(" + std::to_string(value.first) + ", " + lumivex::testing::Printable(value.second) + ")")
            .c_str());
}

}  // namespace QTest
