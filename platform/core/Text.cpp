/*
 * Blank tests, trimming, cutting, upper-casing and padding of single-byte text, each reading code
 * 32 or less as blank through IsBlankChar.
 */
#include "Text.h"

namespace lumivex {

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (!IsBlankChar(c)) {
            return false;
        }
    }
    // Reached for the empty text too, which counts as blank.
    return true;
}

// The result points into the caller's text and lives only as long as that text.
std::string_view TrimmedView(std::string_view text) {
    while (!text.empty() && IsBlankChar(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankChar(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlankChar(text[first])) {
        ++first;
    }
    while (last > first && IsBlankChar(text[last - 1])) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

std::string LeftChars(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, count));
}

std::string RightChars(std::string_view text, std::size_t count) {
    // The check keeps substr from an out-of-range start when count passes the size.
    return std::string(count >= text.size() ? text : text.substr(text.size() - count));
}

char UpperCaseChar(char c) {
    const auto code = static_cast<unsigned char>(c);
    const bool asciiSmall = code >= 'a' && code <= 'z';
    const bool latinSmall = code >= 224 && code <= 254 && code != 247;
    // Taking 32 off maps 'a' (97) to 'A' (65) and 224 to 192; 255 stays as it is.
    return (asciiSmall || latinSmall) ? static_cast<char>(code - 32) : c;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = UpperCaseChar(c);
    }
    return result;
}

std::string AlignRight(std::string_view text, std::size_t width) {
    if (text.size() >= width) {
        return std::string(text);
    }
    // "7" at width 3 gives "  7".
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string AlignLeft(std::string_view text, std::size_t width) {
    std::string result(text);
    if (result.size() < width) {
        result.append(width - result.size(), ' ');
    }
    return result;
}

}  // namespace lumivex
