// Builds the Cabrillo log from a log document: its station data and its QSO rows.
//
// The log is the header lines, one "QSO:" line for every row with a frequency and a worked
// callsign, and "END-OF-LOG:". Texts go into the log whole: nothing is trimmed, changed in case
// or cut to a width.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/LogDocument.h"
#include "platform/core/HeldLines.h"
#include "platform/core/ProgramVersion.h"

namespace lumivex {

// The header line that names the program that wrote a log, and the name this program puts
// there (its value is the name, a blank and a version).
inline constexpr std::string_view kCreatedByTag = "CREATED-BY:";
inline constexpr std::string_view kThisProgramName = kProgramName;

// The operator and power parts of a category text: its first 9 characters, and at most 15
// characters from the tenth on, each trimmed.
std::string CategoryOperator(const std::string& category);
std::string CategoryPower(const std::string& category);

// The bands of the QSOs written, as CATEGORY-BAND names them.
enum class CategoryBand {
    None,  // no QSO: the line is left out
    Band80m,
    Band40m,
    All,  // both bands, or a QSO whose band is not known
};

// What the header claims that the writer does not work out itself: the caller takes them from
// the score and the bands of the QSOs written.
struct CabrilloClaims {
    CategoryBand band = CategoryBand::None;
    // The score report's total; nothing leaves CLAIMED-SCORE out (a score that cannot be
    // computed).
    std::optional<std::int64_t> claimedScore;

    friend bool operator==(const CabrilloClaims&, const CabrilloClaims&) = default;
};

// Appends the header lines, from "START-OF-LOG: 3.0" to the fourth "SOAPBOX: " line, in this
// order: CONTEST, CALLSIGN, CATEGORY-OPERATOR, CATEGORY-MODE (CW for the mode CW, SSB for PH,
// left out for any other mode), CATEGORY-BAND (left out for CategoryBand::None),
// CATEGORY-POWER, CATEGORY-TRANSMITTER: ONE (for SINGLE-OP only), CLAIMED-SCORE (when there is
// one), OPERATORS, NAME, the three ADDRESS lines, CREATED-BY (the program and its version),
// EMAIL and the four SOAPBOX lines.
void WriteCabrilloHeader(const StationData& station, const CabrilloClaims& claims,
                         std::vector<std::string>& lines);

// The "QSO:" line of one row (columns 1 to 9, untrimmed) with the station's mode and callsign,
// and the QSO's own date or else the station's. The row is not checked.
std::string QsoLine(const StationData& station, const QsoRows& rows, int row);

// The whole log from the first `rowCount` rows, without changing anything. Rows whose
// frequency (column 1) or worked callsign (column 6) is blank are skipped.
std::vector<std::string> CabrilloLogLines(const StationData& station, const QsoRows& rows,
                                          int rowCount, const CabrilloClaims& claims);
std::vector<std::string> CabrilloLogLines(const LogDocument& log, const CabrilloClaims& claims);
// The same lines handed to `take` one at a time as they are made, for a log that is written out
// without being held whole. A view is valid only during its call. Returns true when every row
// written holds its QSO number in the "#" column already: NumberWrittenRows would change nothing.
bool ForEachCabrilloLine(const LogDocument& log, const CabrilloClaims& claims,
                         const std::function<void(std::string_view line)>& take);

// The claims of a log's header, which another thread may still be working out while the QSO
// lines are made.
using LaterClaims = std::future<CabrilloClaims>;
// Claims at hand, as LaterClaims.
LaterClaims ClaimsNow(const CabrilloClaims& claims);

// The log as the text of its file: runs of whole lines, each followed by CR LF, handed to `take`
// in pieces of about a megabyte (a view is valid only during its call). The QSO lines made
// before `claims` are ready are held, up to a limit, and handed over after the header. Returns
// as ForEachCabrilloLine.
bool ForEachCabrilloText(const LogDocument& log, LaterClaims claims,
                         const std::function<void(std::string_view text)>& take);
// The lines of the log, held. The header goes before the QSO lines once they are made, so
// `claims` are waited for only then.
HeldLines CabrilloHeldLines(const LogDocument& log, LaterClaims claims);

// Writes its QSO number (QsoNumberOfRow) into the "#" column of every row that the log writes,
// as one bulk change.
void NumberWrittenRows(LogDocument& log);
// The rows as NumberWrittenRows makes them, or nothing when it changes nothing, the log left as
// it is (LogDocument::numberedRows): made on another thread while the lines are made.
std::optional<QsoRows> NumberedWrittenRows(const LogDocument& log);

// Clears `lines` and fills it with the whole log, then numbers the rows written.
void BuildCabrilloLog(LogDocument& log, const CabrilloClaims& claims,
                      std::vector<std::string>& lines);

}  // namespace lumivex
