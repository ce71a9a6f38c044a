// Single-byte (Windows-1252) text helpers shared by every core.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace lumivex {

// True for the characters that blanks and trimming remove: codes of 32 or less. Inline, as the
// reader calls it for every character of a log.
inline bool IsBlankChar(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Copies `text` to `out`. Most values of a log are a few bytes: those are moved in one or two
// moves of a fixed size each (overlapping in the middle) rather than a call of memcpy, which the
// reader and the writer would otherwise make for every cell of every row.
inline void CopyShortText(char* out, std::string_view text) {
    const std::size_t size = text.size();
    const char* in = text.data();
    if (size > 16) {
        std::memcpy(out, in, size);
    } else if (size >= 8) {
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + size - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + size - 8, &tail, 8);
    } else if (size >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + size - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + size - 4, &tail, 4);
    } else if (size > 0) {
        out[0] = in[0];
        out[size / 2] = in[size / 2];
        out[size - 1] = in[size - 1];
    }
}

// True when nothing is left after removing leading and trailing characters of code 32 or less.
bool IsBlank(std::string_view text);

// Removes leading and trailing characters of code 32 or less (the blank and control characters).
std::string Trim(std::string_view text);
// The same without a copy, for code that trims every line of a large log.
std::string_view TrimmedView(std::string_view text);

// The first `count` characters of `text`, or all of it when it is shorter.
std::string LeftChars(std::string_view text, std::size_t count);

// The last `count` characters of `text`, or all of it when it is shorter.
std::string RightChars(std::string_view text, std::size_t count);

// Capital of a small letter: a to z, and the accented small letters 224 to 254 except the
// division sign 247. Every other character is returned as it is.
char UpperCaseChar(char c);
std::string UpperCase(std::string_view text);

// Pads to at least `width` characters: on the left for right alignment, on the right for left
// alignment. A longer text is returned whole, never cut.
std::string AlignRight(std::string_view text, std::size_t width);
std::string AlignLeft(std::string_view text, std::size_t width);

}  // namespace lumivex
