// The texts of the cross-check: one report per log, like the ones contest robots send back,
// and the results of all stations as a table and as CSV.
#pragma once

#include <string>
#include <vector>

#include "check/core/CrossCheck.h"

namespace lumivex {

// The name of a log's report in the output folder: its callsign, FileNameSafe, and ".txt".
std::string ReportFileName(const CheckedLog& log);

// A log's report: a head with the log's call, contest, file, claimed and checked score and its
// QSOs by verdict, then each QSO the Cabrillo log writes: its number and verdict, its QSO line,
// and the line of the other log that decided the verdict (or of the QSO a duplicate repeats).
std::vector<std::string> LogReport(const CrossCheckResult& result,
                                   const std::vector<SubmittedLog>& logs, const CheckedLog& log);

// The checked logs from the highest checked score down (then the higher claimed score, then the
// call): place, call, claimed and checked score and the QSOs by verdict.
std::vector<const CheckedLog*> Standings(const CrossCheckResult& result);

// The head of results.txt: a title line and the standings as a table.
std::vector<std::string> ResultsTable(const CrossCheckResult& result);

// The tail of results.txt: the logs left out with the reason; nothing when none was.
std::vector<std::string> LeftOutLines(const CrossCheckResult& result,
                                      const std::vector<SubmittedLog>& logs);

// results.csv: a heading line and one line per station in the order of the standings.
std::vector<std::string> ResultsCsv(const CrossCheckResult& result);

}  // namespace lumivex
