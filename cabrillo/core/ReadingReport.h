// What the reader says of a file beside what it read: whether it is a Cabrillo log at all, and
// what of it could not be read whole.
#pragma once

#include <string>
#include <vector>

#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/LogFile.h"

namespace lumivex {

struct ReadingReport {
    // Why the file is no Cabrillo log ("it is text in UTF-16"); empty when it is one.
    std::string notALog;
    // What was not read whole, one clause each ("a NUL byte cut it short").
    std::vector<std::string> notWhole;
    // The file changed while it was read (also told among notWhole): what was read may be part
    // of each version, and a backup read so is not used.
    bool changedWhileRead = false;

    bool whole() const { return notALog.empty() && notWhole.empty(); }
    bool operator==(const ReadingReport&) const = default;
};

// A file is no Cabrillo log when it is text in another encoding, or holds neither a
// "START-OF-LOG:" nor a "QSO:" line (an empty file included). It was not read whole when a NUL
// byte ended its text early, when the file changed while it was read, or when QSO lines were
// cut (longer than any QSO line), read by field in another contest's layout, left out for want
// of a worked callsign that could be told, or cut at fixed columns.
ReadingReport ReportReading(const LogText& text, const LoadedLog& log);

// The clauses as one: "a NUL byte cut it short; 2 of its 40 QSOs ...".
std::string JoinedClauses(const std::vector<std::string>& clauses);

}  // namespace lumivex
