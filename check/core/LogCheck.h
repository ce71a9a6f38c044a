// The check of a whole log before it is sent: what the contest's checker would reject (errors)
// and what is worth a second look (warnings). The check reads the log and changes nothing.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "check/core/DupeIndex.h"
#include "log/core/LogDocument.h"

namespace lumivex {

// The station data fields that the check looks at, in the order their problems are listed.
enum class StationField {
    None,
    Contest,
    Callsign,
    Mode,
    Name,
    Address1,
    Address2,
    Address3,
    Email,
    Soapbox1,
    Soapbox2,
    Soapbox3,
    Soapbox4,
    Date,
};

struct Problem {
    enum class Severity { Error, Warning };

    // The row of a problem with the station data.
    static constexpr int kStationRow = -1;

    Severity severity = Severity::Error;
    int row = kStationRow;  // the QSO row, or kStationRow
    int column = -1;        // the QsoColumn of a QSO problem; -1 for the station data
    StationField field = StationField::None;  // the field of a station problem
    // One sentence that names the QSO ("QSO 7: ...", numbered as QsoNumberOfRow) or the field,
    // what is wrong and what was expected.
    std::string text;

    friend bool operator==(const Problem&, const Problem&) = default;
};

// Prints a problem for a failed comparison in the tests.
std::ostream& operator<<(std::ostream& out, const Problem& problem);

// The QSOs the Cabrillo log writes: the written rows among the rows shown.
int WrittenQsoCount(const LogDocument& log);

// Every problem of `log`: the station data's first, then the QSO rows' by row and, within a
// row, by column. `dupes` indexes this same log as it is now.
std::vector<Problem> CheckLog(const LogDocument& log, const DupeIndex& dupes);
// The same with an index built for this check.
std::vector<Problem> CheckLog(const LogDocument& log);
// The same problems in the same order handed to `take` one at a time, for a report of a large
// log that need not hold them all; a problem is valid only during its call. Returns the QSOs
// the Cabrillo log writes, as WrittenQsoCount counts them.
int ForEachProblem(const LogDocument& log, const DupeIndex& dupes,
                   const std::function<void(const Problem&)>& take);

// One line of the command line's report, as compilers write theirs, so that an editor can go
// to it: "FILE:21: error: QSO 5: ..." with `line` the line of the log file that holds the QSO
// or the station field's header tag.
std::string FormatProblem(std::string_view fileName, int line, const Problem& problem);
// The same appended to `out`, for a report of many lines.
void AppendProblemLine(std::string& out, std::string_view fileName, int line,
                       const Problem& problem);

// The last line of the command line's report, e.g. "FILE: 2 errors, 1 warning in 120 QSOs".
std::string CheckSummary(std::string_view fileName, int errors, int warnings, int qsos);

}  // namespace lumivex
