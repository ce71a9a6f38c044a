// Builds the Cabrillo log from the station fields and the QSO grid.
//
// The log is sixteen header lines, one "QSO:" line for every grid row with a frequency and a
// worked callsign, and "END-OF-LOG:". Texts go into the log whole: nothing is trimmed, changed
// in case or cut to a width.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/GridStore.h"

namespace lumivex {

// The texts of the "Data input" tab that the log is written from, as the window shows them.
struct StationData {
    std::string contest;  // contest box text, untrimmed
    std::string callsign;
    std::string category;  // category box text, e.g. "SINGLE-OP HIGH"
    std::string operators;
    std::string name;
    std::array<std::string, 3> address;
    std::string email;
    // The memo's lines 0 to 3 as typed (not as wrapped on screen), missing ones empty.
    std::array<std::string, 4> soapbox;
    std::string mode;  // mode label caption: "CW", "PH", or "Mode" before a contest is chosen
    std::string date;  // date edit text, e.g. "2017-09-23"
};

// The operator and power parts of a category text: its first 9 characters, and at most 15
// characters from the tenth on, each trimmed.
std::string CategoryOperator(const std::string& category);
std::string CategoryPower(const std::string& category);

// Appends the sixteen header lines, from "START-OF-LOG: 3.0" to the fourth "SOAPBOX: " line.
void WriteCabrilloHeader(const StationData& station, std::vector<std::string>& lines);

// The "QSO:" line of one grid row (columns 1 to 9, untrimmed) with the station's mode, date and
// callsign. The row is not checked.
std::string QsoLine(const StationData& station, const GridStore& grid, int row);

// Appends the QSO line of `row`; the log is built from this and WriteCabrilloHeader.
void WriteQsoLine(const StationData& station, const GridStore& grid, int row,
                  std::vector<std::string>& lines);

// The whole log, without changing the grid: what BuildCabrilloLog fills `lines` with.
std::vector<std::string> CabrilloLogLines(const StationData& station, const GridStore& grid);

// Clears `lines` and fills it with the whole log. Rows whose frequency (column 1) or worked
// callsign (column 6) is blank are skipped; every row written gets its row index in column 0.
void BuildCabrilloLog(const StationData& station, GridStore& grid, std::vector<std::string>& lines);

}  // namespace lumivex
