// The logging window's exchange split and the QSO row it appends to the grid.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "log/core/LogDocument.h"

namespace lumivex {

// A received exchange: the serial number's digits and the region code's letters.
struct Exchange {
    std::string number;
    std::string message;

    friend bool operator==(const Exchange&, const Exchange&) = default;
};

std::ostream& operator<<(std::ostream& out, const Exchange& exchange);

// Splits a typed exchange such as "12KE", "12 KE" or "K12E": the digits 0-9 make the number, the
// letters A-Z the message, in the order typed; anything else is dropped. Accepted only with at
// least one digit and exactly two letters.
std::optional<Exchange> SplitExchange(std::string_view text);

// What the window shows beside the edits when a QSO is appended.
struct AppendSettings {
    bool band80 = true;  // the 80 m button is down (else 40 m)
    std::string defaultRst = "599";
    std::string regionBoxText;  // the own-region box; its first two characters are written
    std::string timeText;       // the time edit's text, written as it stands
};

// Where AppendQso writes the next QSO, and on which frequency.
struct AppendPlace {
    int row = 0;
    std::string frequency;
};

// The place of the next append, known before the QSO is complete (to tell a dupe while the call
// is typed); nothing when the previous QSO's frequency is no whole number.
std::optional<AppendPlace> NextAppendPlace(const LogDocument& log, bool band80);

// Writes a complete QSO row below the last QSO, the last row with a frequency that was not only
// started (row 0 when there is none), overwriting all ten cells of that row and adding a row
// when it lies beyond the end. The sent number follows the previous QSO; the frequency is the
// row's own when it was only started (IsPreStartedRow), else the previous QSO's, corrected to
// the band. The grid's cursor does not move.
// The row is written as one bulk change.
//
// Throws ConversionError when the previous QSO's TNr is not a whole number (nothing written, the
// grid not grown), or when its frequency is not (the grid may have grown by an empty row, nothing
// written).
void AppendQso(LogDocument& log, const AppendSettings& settings, std::string_view call,
               std::string_view number, std::string_view message);

}  // namespace lumivex
