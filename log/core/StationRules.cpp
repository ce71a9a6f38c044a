/*
 * Small functions that derive values from station settings: the mode from a contest item, the
 * default report and file name from the mode, and file-name text and the region code from raw
 * text.
 */
#include "StationRules.h"

#include <array>

#include "platform/core/Text.h"

namespace lumivex {

std::optional<std::string> ModeOfContest(int itemIndex) {
    // Matches ContestItems by position, 11 entries each. Index -1, or any index out of range,
    // gives nothing.
    static const std::array<const char*, 11> modes = {"CW", "PH", "CW", "CW", "PH", "PH",
                                                      "CW", "CW", "PH", "CW", "PH"};
    if (itemIndex < 0 || itemIndex >= static_cast<int>(modes.size())) {
        return std::nullopt;
    }
    return modes[static_cast<std::size_t>(itemIndex)];
}

std::string DefaultRstForMode(std::string_view mode) {
    return mode == "PH" ? "59" : "599";
}

std::string FileNameSafe(std::string_view text) {
    static constexpr std::string_view kUnsafe = "/\\:*?\"<>|";
    std::string name(text);
    for (char& c : name) {
        // The cast makes bytes 128 and above compare as large, so they are kept; only control
        // bytes and the listed characters become '_', so "A/B" gives "A_B".
        if (static_cast<unsigned char>(c) < 32 || kUnsafe.find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    return name;
}

std::string ProposedFileName(std::string_view callsign, std::string_view mode) {
    // Any mode other than exactly "CW", "Mode" included, gives the "_SSB.log" suffix.
    return FileNameSafe(callsign) + (mode == "CW" ? "_CW.log" : "_SSB.log");
}

std::string OwnRegionCode(std::string_view regionBoxText) {
    return LeftChars(regionBoxText, 2);
}

bool AcceptsRstKey(char key, std::size_t textLength) {
    if (key == '\b') {
        return true;
    }
    // "59" (length 2) still takes a digit and "599" does not. Backspace is accepted at any length.
    return key >= '0' && key <= '9' && textLength < 3;
}

}  // namespace lumivex
