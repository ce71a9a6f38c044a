/*
 * Turns what the loader counted into the report shown beside a read log. ReportReading first
 * decides whether the file is a log at all, then adds one clause for each kind of loss, in a fixed
 * order: change while read, NUL cut, cut lines, other layout, left out, fixed columns.
 * JoinedClauses shows the clauses in that same order, joined by semicolons.
 */
#include "cabrillo/core/ReadingReport.h"

#include "cabrillo/core/QsoLineParser.h"

namespace lumivex {

namespace {

// "1 of its 40 QSOs was", "3 of its 40 QSOs were".
std::string SomeOfTheQsos(std::size_t some, std::size_t all, const char* one, const char* more) {
    // The whole count picks "QSO" or "QSOs" and `some` picks the verb phrase, so SomeOfTheQsos(1,
    // 1, "was", "were") gives "1 of its 1 QSO was".
    return std::to_string(some) + " of its " + std::to_string(all) +
           (all == 1 ? " QSO " : " QSOs ") + (some == 1 ? one : more);
}

}  // namespace

ReadingReport ReportReading(const LogText& text, const LoadedLog& log) {
    ReadingReport report;
    // A START-OF-LOG: line alone makes the file a log, even with no QSO lines.
    const bool holdsLogLines = log.qsoLines > 0 || log.startOfLog;
    // Only one reason is kept: another encoding is told before the want of log lines.
    if (!text.otherEncoding.empty()) {
        report.notALog = "it is text in " + text.otherEncoding;
    } else if (!holdsLogLines) {
        report.notALog = "it holds neither a START-OF-LOG: nor a QSO: line";
    }
    if (ChangedSinceRead(text)) {
        report.changedWhileRead = true;
        report.notWhole.push_back("it changed while it was read");
    }
    // A NUL cut is told only for text in no other encoding, where notALog does not already reject
    // the file.
    if (text.cutAtNul && text.otherEncoding.empty()) {
        report.notWhole.push_back("a NUL byte cut it short");
    }
    if (log.cutLines > 0) {
        report.notWhole.push_back(
            SomeOfTheQsos(log.cutLines, log.qsoLines, "was on a line", "were on lines") +
            " longer than " + std::to_string(kLongestQsoLine) +
            " characters, read from the start only");
    }
    if (log.otherLayoutLines > 0) {
        report.notWhole.push_back(SomeOfTheQsos(log.otherLayoutLines, log.qsoLines,
                                                "was in another layout", "were in another layout") +
                                  ", read by field");
    }
    if (log.leftOutLines > 0) {
        report.notWhole.push_back(SomeOfTheQsos(log.leftOutLines, log.qsoLines,
                                                "was in another layout", "were in another layout") +
                                  " without a worked callsign that could be told, left out");
    }
    if (log.fixedColumnLines > 0) {
        report.notWhole.push_back(SomeOfTheQsos(log.fixedColumnLines, log.qsoLines,
                                                "fits no known layout and was",
                                                "fit no known layout and were") +
                                  " cut at fixed columns");
    }
    return report;
}

std::string JoinedClauses(const std::vector<std::string>& clauses) {
    std::string joined;
    for (const std::string& clause : clauses) {
        joined += (joined.empty() ? "" : "; ") + clause;
    }
    return joined;
}

}  // namespace lumivex
