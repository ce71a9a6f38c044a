/*
 * Converts between UTF-8 and Windows-1252 through one decoder, DecodeAt. It reads one UTF-8
 * sequence and gives length 0 for an overlong, surrogate, truncated or out-of-range form.
 * IsMultiByteUtf8 walks the whole text with it and gives false at the first bad sequence.
 * Utf8ToWindows1252 instead writes "?" for each bad byte and goes on at the next one.
 * Windows1252ToUtf8 copies the ASCII start as is and encodes the rest by hand.
 */
#include "cabrillo/core/Utf8Text.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Windows1252.h"

namespace lumivex {

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// Decodes the sequence at `at`; returns its length, or 0 when it is not well-formed UTF-8.
std::size_t DecodeAt(std::string_view text, std::size_t at, char32_t& character) {
    // Callers keep `at` below text.size() for byte(0); the length check further down guards the
    // bytes after it.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 could only start overlong forms, 0x80 to 0xBF are continuation bytes,
    // and 0xF5 and up would pass U+10FFFF, so all of them fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not well-formed.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC gives (0x2 << 12) | (0x02 << 6) | 0x2C =
        // 0x20AC.
        character = (character << 6) | (byte(i) & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < minimum || surrogate || character > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

bool IsMultiByteUtf8(std::string_view text) {
    bool multiByte = false;
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = DecodeAt(text, at, character);
        if (length == 0) {
            return false;
        }
        // One multi-byte sequence is enough for true, but the walk goes on so that a bad sequence
        // later still gives false.
        multiByte = multiByte || length > 1;
        at += length;
    }
    return multiByte;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    char32_t character = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = DecodeAt(utf8, at, character);
        if (length == 0) {
            character = '?';  // not well-formed: one "?" for the byte
            length = 1;
        }
        // A byte-order mark is dropped only at byte 0; one further on is converted like any other
        // character.
        if (!(at == 0 && character == kByteOrderMark)) {
            text += UnicodeToWindows1252(character);
        }
        at += length;
    }
    return text;
}

std::string Windows1252ToUtf8(std::string_view text) {
    // Most text is ASCII, which reads the same in both.
    const std::size_t high = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; }) -
        text.begin());
    // The bytes up to the first one of 0x80 or more are copied unchanged, and text without such a
    // byte returns here.
    std::string utf8(text.substr(0, high));
    if (high == text.size()) {
        return utf8;
    }
    utf8.reserve(text.size() + text.size() / 2);
    for (const char byte : text.substr(high)) {
        const char32_t c = Windows1252ToUnicode(static_cast<unsigned char>(byte));
        // Chooses the UTF-8 length by value: code point 0xE9 is below 0x800, so it becomes C3 A9.
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes for 0x800 and up: 0x20AC becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

}  // namespace lumivex
