#include "check/core/CrossCheckReport.h"

#include <algorithm>

#include "cabrillo/core/CabrilloWriter.h"
#include "log/core/QsoNumber.h"
#include "log/core/StationRules.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

constexpr Verdict kVerdicts[] = {
    Verdict::Confirmed, Verdict::NotInLog,  Verdict::BustedCall, Verdict::BustedExchange,
    Verdict::Unique,    Verdict::Duplicate, Verdict::Unchecked,
};

std::string VerdictCounts(const CheckedLog& log) {
    std::string counts;
    for (const Verdict verdict : kVerdicts) {
        counts += counts.empty() ? "" : ", ";
        counts += IntToStr(log.count(verdict)) + " " + std::string(VerdictName(verdict));
    }
    return counts;
}

std::string QsoLineOf(const std::vector<SubmittedLog>& logs, const QsoPlace& place) {
    const LogDocument& log = logs[static_cast<std::size_t>(place.log)].log;
    return QsoLine(log.station(), log.rows(), place.row);
}

// A CSV field, in quotes when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace

std::string ReportFileName(const CheckedLog& log) {
    return FileNameSafe(log.call) + ".txt";
}

std::vector<std::string> LogReport(const CrossCheckResult& result,
                                   const std::vector<SubmittedLog>& logs, const CheckedLog& log) {
    std::vector<std::string> lines = {
        "Cross-check of " + log.call + " in " + result.contest,
        "Log: " + logs[static_cast<std::size_t>(log.log)].fileName,
        "QSOs match within " + IntToStr(result.minutes) + " minutes.",
        "Claimed score: " + IntToStr(log.claimedScore),
        "Checked score: " + IntToStr(log.checkedScore),
        "QSOs: " + VerdictCounts(log),
        "",
        "Each QSO is followed by the line of the other log that decided its verdict, if any.",
    };
    for (const QsoCheck& qso : log.qsos) {
        lines.emplace_back();
        std::string head = "QSO " + IntToStr(QsoNumberOfRow(qso.row)) + ": " +
                           std::string(VerdictName(qso.verdict));
        if (!qso.detail.empty()) {
            head += " (" + qso.detail + ")";
        }
        lines.push_back(head);
        lines.push_back("  " + QsoLineOf(logs, {log.log, qso.row}));
        if (qso.match) {
            lines.push_back("  " + QsoLineOf(logs, *qso.match));
        }
    }
    return lines;
}

std::vector<const CheckedLog*> Standings(const CrossCheckResult& result) {
    std::vector<const CheckedLog*> standings;
    for (const CheckedLog& log : result.logs) {
        standings.push_back(&log);
    }
    std::stable_sort(standings.begin(), standings.end(),
                     [](const CheckedLog* a, const CheckedLog* b) {
                         if (a->checkedScore != b->checkedScore) {
                             return a->checkedScore > b->checkedScore;
                         }
                         if (a->claimedScore != b->claimedScore) {
                             return a->claimedScore > b->claimedScore;
                         }
                         return a->call < b->call;
                     });
    return standings;
}

std::vector<std::string> ResultsTable(const CrossCheckResult& result) {
    const std::vector<const CheckedLog*> standings = Standings(result);
    std::size_t callWidth = 4;
    for (const CheckedLog* log : standings) {
        callWidth = std::max(callWidth, log->call.size());
    }
    std::string heading = "Place  " + AlignLeft("Call", callWidth) + "  Claimed  Checked";
    for (const Verdict verdict : kVerdicts) {
        heading += "  " + std::string(VerdictName(verdict));
    }
    std::vector<std::string> lines = {
        "Cross-check of " + result.contest + ": " + IntToStr(result.logs.size()) +
            " logs, QSOs matched within " + IntToStr(result.minutes) + " minutes",
        "",
        heading,
    };
    int place = 0;
    for (const CheckedLog* log : standings) {
        std::string line = AlignRight(IntToStr(++place), 5) + "  " +
                           AlignLeft(log->call, callWidth) + "  " +
                           AlignRight(IntToStr(log->claimedScore), 7) + "  " +
                           AlignRight(IntToStr(log->checkedScore), 7);
        for (const Verdict verdict : kVerdicts) {
            line += "  " + AlignRight(IntToStr(log->count(verdict)), VerdictName(verdict).size());
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> LeftOutLines(const CrossCheckResult& result,
                                      const std::vector<SubmittedLog>& logs) {
    if (result.leftOut.empty()) {
        return {};
    }
    std::vector<std::string> lines = {"", "Left out:"};
    for (const LeftOutLog& left : result.leftOut) {
        lines.push_back("  " + logs[static_cast<std::size_t>(left.log)].fileName + ": " +
                        left.reason);
    }
    return lines;
}

std::vector<std::string> ResultsCsv(const CrossCheckResult& result) {
    std::string heading = "place,call,claimed,checked";
    for (const Verdict verdict : kVerdicts) {
        std::string name(VerdictName(verdict));
        std::replace(name.begin(), name.end(), ' ', '_');
        heading += ',';
        heading += name;
    }
    std::vector<std::string> lines = {heading};
    int place = 0;
    for (const CheckedLog* log : Standings(result)) {
        std::string line = IntToStr(++place) + "," + CsvField(log->call) + "," +
                           IntToStr(log->claimedScore) + "," + IntToStr(log->checkedScore);
        for (const Verdict verdict : kVerdicts) {
            line += ',';
            line += IntToStr(log->count(verdict));
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace lumivex
