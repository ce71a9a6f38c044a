// Builds the Cabrillo log from a log document: its station data and its QSO rows.
//
// The log is sixteen header lines, one "QSO:" line for every row with a frequency and a worked
// callsign, and "END-OF-LOG:". Texts go into the log whole: nothing is trimmed, changed in case
// or cut to a width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/LogDocument.h"

namespace lumivex {

// The header line that names the program that wrote a log, and the name this program puts
// there (its value is the name, a blank and a version).
inline constexpr std::string_view kCreatedByTag = "CREATED-BY:";
inline constexpr std::string_view kThisProgramName = "Lumivex";

// The operator and power parts of a category text: its first 9 characters, and at most 15
// characters from the tenth on, each trimmed.
std::string CategoryOperator(const std::string& category);
std::string CategoryPower(const std::string& category);

// Appends the sixteen header lines, from "START-OF-LOG: 3.0" to the fourth "SOAPBOX: " line.
void WriteCabrilloHeader(const StationData& station, std::vector<std::string>& lines);

// The "QSO:" line of one row (columns 1 to 9, untrimmed) with the station's mode and callsign,
// and the QSO's own date or else the station's. The row is not checked.
std::string QsoLine(const StationData& station, const QsoRows& rows, int row);

// Appends the QSO line of `row`; the log is built from this and WriteCabrilloHeader.
void WriteQsoLine(const StationData& station, const QsoRows& rows, int row,
                  std::vector<std::string>& lines);

// The whole log from the first `rowCount` rows, without changing anything. Rows whose
// frequency (column 1) or worked callsign (column 6) is blank are skipped.
std::vector<std::string> CabrilloLogLines(const StationData& station, const QsoRows& rows,
                                          int rowCount);
std::vector<std::string> CabrilloLogLines(const LogDocument& log);
// The same lines handed to `take` one at a time as they are made, for a log that is written out
// without being held whole. A view is valid only during its call.
void ForEachCabrilloLine(const LogDocument& log,
                         const std::function<void(std::string_view line)>& take);

// Writes its row index into the "#" column of every row that the log writes, as one bulk
// change.
void NumberWrittenRows(LogDocument& log);

// Clears `lines` and fills it with the whole log, then numbers the rows written.
void BuildCabrilloLog(LogDocument& log, std::vector<std::string>& lines);

}  // namespace lumivex
