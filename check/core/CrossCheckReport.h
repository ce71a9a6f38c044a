// The texts of the cross-check: one report per log, like the ones contest robots send back,
// and the results of all stations as a table, as CSV and as a web page.
#pragma once

#include <string>
#include <vector>

#include "check/core/CrossCheck.h"

namespace lumivex {

// The name of a log's report in the output folder: its callsign, FileNameSafe, and ".txt".
std::string ReportFileName(const CheckedLog& log);

// A log's report: a head with the log's call, contest, file, category, the minutes and the
// contest period; then each QSO that lost its points (its number, verdict and reason, its QSO
// line, and the line of the other log that decided the verdict or of the QSO a duplicate
// repeats); then the QSOs that kept their points with a note (a base call, another date, a
// call the partner miscopied), the same way; last the claimed and checked score and the QSOs
// by verdict. The table of every QSO is results.csv's matter, not the report's.
std::vector<std::string> LogReport(const CrossCheckResult& result,
                                   const std::vector<SubmittedLog>& logs, const CheckedLog& log);

// A checked log in the results: its place overall and within its claimed category.
struct Standing {
    const CheckedLog* log = nullptr;
    int place = 0;
    int categoryPlace = 0;
};

// The checked logs from the highest checked score down (then the higher claimed score, then the
// call), each with its places.
std::vector<Standing> Standings(const CrossCheckResult& result);

// The line of results.txt that says the contest period, or that it was not checked.
std::string PeriodLine(const CrossCheckResult& result);

// The head of results.txt: a title line, the period line and the standings as a table: place,
// call, category, place in the category, claimed and checked score and the QSOs by verdict.
std::vector<std::string> ResultsTable(const CrossCheckResult& result);

// The tail of results.txt: the logs left out with the reason; nothing when none was.
std::vector<std::string> LeftOutLines(const CrossCheckResult& result,
                                      const std::vector<SubmittedLog>& logs);

// results.csv: a heading line and one line per station in the order of the standings.
std::vector<std::string> ResultsCsv(const CrossCheckResult& result);

// Text for HTML: & < > " and ' as character references, control characters as U+FFFD, the
// rest from single-byte text into UTF-8.
std::string HtmlText(std::string_view text);

// results.html, in UTF-8: one page without scripts, one table per claimed category in the
// order of the standings, each call linked to its report (ReportFileName, beside the page),
// then the logs left out. Fit for a phone's screen.
std::vector<std::string> ResultsHtml(const CrossCheckResult& result,
                                     const std::vector<SubmittedLog>& logs);

}  // namespace lumivex
