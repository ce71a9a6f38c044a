/*
 * Lays digits into the ten-character date mask and reads shortcuts from it. EmptyMask gives blanks
 * with the two separators, PutRightAligned puts a field's digits at its right end, and
 * HasMaskShape decides whether a text is an already shown mask or typed text. FitDateMask and
 * AlignDateFields build on these to place digits field by field, and ExpandedDateShortcut turns
 * six or eight plain digits, or six typed into year and month, into a full date.
 */
#include "DateMask.h"

#include <array>

namespace lumivex {

namespace {

struct Field {
    std::size_t start;
    std::size_t width;
};
// Zero-based start and width of year, month and day; each separator sits just before a field's
// start, at indices 4 and 7.
constexpr std::array<Field, 3> kFields = {{{0, 4}, {5, 2}, {8, 2}}};
constexpr char kSeparator = '-';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string EmptyMask() {
    std::string shown(kDateMaskLength, ' ');
    for (std::size_t field = 1; field < kFields.size(); ++field) {
        shown[kFields[field].start - 1] = kSeparator;
    }
    return shown;
}

void PutRightAligned(std::string& shown, const Field& field, const std::string& digits) {
    // The digits must not outnumber field.width; a month of "9" (start 5, width 2) lands at index
    // 6 and leaves index 5 blank.
    shown.replace(field.start + field.width - digits.size(), digits.size(), digits);
}

}  // namespace

bool HasMaskShape(std::string_view text) {
    if (text.size() != kDateMaskLength) {
        return false;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool separatorPlace = at == kFields[1].start - 1 || at == kFields[2].start - 1;
        if (separatorPlace ? text[at] != kSeparator : !IsDigit(text[at]) && text[at] != ' ') {
            return false;
        }
    }
    return true;
}

std::string FitDateMask(std::string_view text) {
    // A blank in a text of the field's own shape stands for a missing digit, not for a
    // separator: "2017- 9-23" read back from a log must not become "2017-  - 9".
    if (HasMaskShape(text)) {
        return AlignDateFields(text);
    }
    std::string shown = EmptyMask();
    std::size_t at = 0;
    for (const Field& field : kFields) {
        std::string digits;
        // Taking no more digits than the width lets "20170923" split into 2017, 09 and 23 with no
        // separators.
        while (at < text.size() && IsDigit(text[at]) && digits.size() < field.width) {
            digits += text[at++];
        }
        // Only one non-digit is skipped, so "2017//9" leaves the month blank and gives "2017-  -
        // 9".
        if (at < text.size() && !IsDigit(text[at])) {
            ++at;  // the field's separator, whatever character stands there
        }
        PutRightAligned(shown, field, digits);
    }
    return shown;
}

std::optional<std::string> ExpandedDateShortcut(std::string_view text) {
    std::string digits;
    if (HasMaskShape(text)) {
        // Six digits typed one after the other fill the year and the month and leave the day.
        const std::string_view day = text.substr(kFields[2].start, kFields[2].width);
        // A digit already in the day means a full date was typed, so this is no shortcut.
        if (day.find_first_not_of(' ') != std::string_view::npos) {
            return std::nullopt;
        }
        for (const char c : text.substr(0, kFields[1].start + kFields[1].width)) {
            if (IsDigit(c)) {
                digits += c;
            } else if (c == ' ') {
                return std::nullopt;
            }
        }
        if (digits.size() != 6) {
            return std::nullopt;
        }
    } else {
        // Only outer blanks are trimmed, so "26 1213" keeps its inner blank and fails the digit
        // check.
        const std::size_t first = text.find_first_not_of(' ');
        const std::size_t last = text.find_last_not_of(' ');
        if (first == std::string_view::npos) {
            return std::nullopt;
        }
        digits = text.substr(first, last - first + 1);
        for (const char c : digits) {
            if (!IsDigit(c)) {
                return std::nullopt;
            }
        }
        if (digits.size() != 6 && digits.size() != 8) {
            return std::nullopt;
        }
    }
    if (digits.size() == 6) {
        digits.insert(0, "20");
    }
    const int month = (digits[4] - '0') * 10 + (digits[5] - '0');
    const int day = (digits[6] - '0') * 10 + (digits[7] - '0');
    // The day is not checked against its month: "20260231" gives "2026-02-31".
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    return digits.substr(0, 4) + kSeparator + digits.substr(4, 2) + kSeparator + digits.substr(6);
}

std::string AlignDateFields(std::string_view shown) {
    std::string aligned = EmptyMask();
    for (const Field& field : kFields) {
        if (&field == &kFields.back()) {
            // The day's digits are required ones: a blank there stays where it stands.
            for (std::size_t i = field.start; i < field.start + field.width && i < shown.size();
                 ++i) {
                aligned[i] = IsDigit(shown[i]) ? shown[i] : ' ';
            }
            continue;
        }
        std::string digits;
        // The bound on shown.size() leaves the fields beyond a short text blank.
        for (std::size_t i = field.start; i < field.start + field.width && i < shown.size(); ++i) {
            if (IsDigit(shown[i])) {
                digits += shown[i];
            }
        }
        PutRightAligned(aligned, field, digits);
    }
    return aligned;
}

}  // namespace lumivex
