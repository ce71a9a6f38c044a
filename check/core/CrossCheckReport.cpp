/*
 * Builds the texts of a cross-check result as vectors of lines for the caller to write: a report
 * per log, a fixed-width results table, CSV lines and an HTML page. ResultsTable, ResultsCsv and
 * ResultsHtml each call Standings, so all three list stations in the same order with the same
 * overall and category places. Verdict counts and columns follow the single kVerdicts order
 * everywhere. Logs are named by their index into the submitted logs, so callers must pass the same
 * vector the result was built from. Text bound for the page goes through HtmlText, and link
 * targets go through UrlPath first.
 */
#include "check/core/CrossCheckReport.h"

#include <algorithm>
#include <map>

#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/Utf8Text.h"
#include "log/core/QsoNumber.h"
#include "log/core/StationRules.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

// The one order of verdicts in the count lines, the table columns and the CSV columns; a verdict
// added here appears in all three.
constexpr Verdict kVerdicts[] = {
    Verdict::Confirmed, Verdict::NotInLog,  Verdict::BustedCall, Verdict::BustedExchange,
    Verdict::Unique,    Verdict::Duplicate, Verdict::OutOfTime,  Verdict::Unchecked,
};

// Each verdict gives "N name", and the separator is skipped only while counts is still empty, so
// the result reads like "3 A, 0 B, …" with no leading comma.
std::string VerdictCounts(const CheckedLog& log) {
    std::string counts;
    for (const Verdict verdict : kVerdicts) {
        counts += counts.empty() ? "" : ", ";
        counts += IntToStr(log.count(verdict)) + " " + std::string(VerdictName(verdict));
    }
    return counts;
}

std::string QsoLineOf(const std::vector<SubmittedLog>& logs, const QsoPlace& place) {
    // place.log indexes logs without a range check, so it must name a log of that vector; the row
    // is formatted with that log's own station.
    const LogDocument& log = logs[static_cast<std::size_t>(place.log)].log;
    return QsoLine(log.station(), log.rows(), place.row);
}

// A CSV field, in quotes when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
    // Text with none of the four characters comes back unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // Inner quotes are doubled, so ab"c becomes "ab""c".
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

// A report's lines of one QSO: its head, its own line and the line that decided it.
void AddQso(std::vector<std::string>& lines, const std::vector<SubmittedLog>& logs,
            const CheckedLog& log, const QsoCheck& qso) {
    // A blank line opens each QSO block, separating it from the one before.
    lines.emplace_back();
    // QsoNumberOfRow turns the zero-based row into the QSO number shown to the station.
    std::string head =
        "QSO " + IntToStr(QsoNumberOfRow(qso.row)) + ": " + std::string(VerdictName(qso.verdict));
    // Detail and note are joined with "; " only when both are present, and the parentheses appear
    // only when either is; detail "x" with note "y" gives " (x; y)".
    std::string why = qso.detail;
    if (!qso.note.empty()) {
        why += why.empty() ? "" : "; ";
        why += qso.note;
    }
    if (!why.empty()) {
        head += " (" + why + ")";
    }
    lines.push_back(head);
    lines.push_back("  " + QsoLineOf(logs, {log.log, qso.row}));
    // A verdict with no deciding line in another log adds only the QSO's own line.
    if (qso.match) {
        lines.push_back("  " + QsoLineOf(logs, *qso.match));
    }
}

// A file name as a relative URL: the bytes other than letters, digits and . _ - as %XX.
std::string UrlPath(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (const char c : name) {
        // The unsigned copy keeps bytes above 127 from going negative in the shifts: a space
        // becomes "%20" and byte 0xE9 becomes "%E9".
        const auto code = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-') {
            url += c;
        } else {
            url += '%';
            url += kHex[code >> 4];
            url += kHex[code & 15];
        }
    }
    return url;
}

// The html is inserted as given, so callers must escape any text first.
std::string Cell(std::string_view tag, const std::string& html) {
    return "<" + std::string(tag) + ">" + html + "</" + std::string(tag) + ">";
}

}  // namespace

std::string ReportFileName(const CheckedLog& log) {
    // ResultsHtml builds its links from this name, so the report files and the page's links stay
    // in step.
    return FileNameSafe(log.call) + ".txt";
}

std::string PeriodLine(const CrossCheckResult& result) {
    // A result without a period gets a sentence saying so, rather than times.
    if (!result.period) {
        return "The contest period was not checked.";
    }
    return "Contest period: " + UtcText(result.period->first) + " to " +
           UtcText(result.period->last) + " UTC";
}

std::vector<std::string> LogReport(const CrossCheckResult& result,
                                   const std::vector<SubmittedLog>& logs, const CheckedLog& log) {
    std::vector<std::string> lines = {
        "Cross-check of " + log.call + " in " + result.contest,
        "Log: " + logs[static_cast<std::size_t>(log.log)].fileName,
        "Category: " + CategoryText(log.category),
        "QSOs match within " + IntToStr(result.minutes) + " minutes.",
        PeriodLine(result),
        "",
    };
    // noted excludes the lost QSOs, so no QSO is listed in both sections.
    const auto lost = [](const QsoCheck& qso) { return LosesTheQso(qso.verdict); };
    const auto noted = [](const QsoCheck& qso) {
        return !LosesTheQso(qso.verdict) && !qso.note.empty();
    };
    if (std::none_of(log.qsos.begin(), log.qsos.end(), lost)) {
        lines.emplace_back("No QSO lost its points.");
    } else {
        lines.emplace_back(
            "QSOs that lost their points, each followed by the line of the other log that "
            "decided it, if any:");
        // Both sections keep the order of log.qsos.
        for (const QsoCheck& qso : log.qsos) {
            if (lost(qso)) {
                AddQso(lines, logs, log, qso);
            }
        }
    }
    // The second section, with its blank line and heading, is written only when at least one QSO
    // qualifies.
    if (std::any_of(log.qsos.begin(), log.qsos.end(), noted)) {
        lines.emplace_back();
        lines.emplace_back("QSOs that kept their points, with a note:");
        for (const QsoCheck& qso : log.qsos) {
            if (noted(qso)) {
                AddQso(lines, logs, log, qso);
            }
        }
    }
    lines.emplace_back();
    lines.push_back("Claimed score: " + IntToStr(log.claimedScore));
    lines.push_back("Checked score: " + IntToStr(log.checkedScore));
    lines.push_back("QSOs: " + VerdictCounts(log));
    return lines;
}

std::vector<Standing> Standings(const CrossCheckResult& result) {
    std::vector<Standing> standings;
    for (const CheckedLog& log : result.logs) {
        // The places stay zero until the sort below sets them; the pointers into result.logs are
        // valid only while that result lives unchanged.
        standings.push_back({&log, 0, 0});
    }
    // Logs tied on both scores are ordered by call, and the stable sort keeps the input order of
    // logs that also share a call.
    std::stable_sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
        if (a.log->checkedScore != b.log->checkedScore) {
            return a.log->checkedScore > b.log->checkedScore;
        }
        if (a.log->claimedScore != b.log->claimedScore) {
            return a.log->claimedScore > b.log->claimedScore;
        }
        return a.log->call < b.log->call;
    });
    // A per-category counter starts at zero, so a category's first log gets 1. For example, A 100
    // in X, B 90 in Y and C 80 in X get places 1, 2, 3 and category places 1, 1, 2.
    std::map<ClaimedCategory, int> placed;
    int place = 0;
    for (Standing& standing : standings) {
        standing.place = ++place;
        standing.categoryPlace = ++placed[standing.log->category];
    }
    return standings;
}

std::vector<std::string> ResultsTable(const CrossCheckResult& result) {
    const std::vector<Standing> standings = Standings(result);
    // The minimum widths are the lengths of "Call" and "Category", so a column is never narrower
    // than its heading.
    std::size_t callWidth = 4;
    std::size_t categoryWidth = 8;
    for (const Standing& standing : standings) {
        callWidth = std::max(callWidth, standing.log->call.size());
        categoryWidth = std::max(categoryWidth, CategoryText(standing.log->category).size());
    }
    std::string heading = "Place  " + AlignLeft("Call", callWidth) + "  " +
                          AlignLeft("Category", categoryWidth) + "  In category  Claimed  Checked";
    for (const Verdict verdict : kVerdicts) {
        heading += "  " + std::string(VerdictName(verdict));
    }
    std::vector<std::string> lines = {
        "Cross-check of " + result.contest + ": " + IntToStr(result.logs.size()) +
            " logs, QSOs matched within " + IntToStr(result.minutes) + " minutes",
        PeriodLine(result),
        "",
        heading,
    };
    for (const Standing& standing : standings) {
        const CheckedLog& log = *standing.log;
        // The fixed widths 5, 11 and 7 are the lengths of "Place", "In category", "Claimed" and
        // "Checked", keeping the numbers under their headings.
        std::string line = AlignRight(IntToStr(standing.place), 5) + "  " +
                           AlignLeft(log.call, callWidth) + "  " +
                           AlignLeft(CategoryText(log.category), categoryWidth) + "  " +
                           AlignRight(IntToStr(standing.categoryPlace), 11) + "  " +
                           AlignRight(IntToStr(log.claimedScore), 7) + "  " +
                           AlignRight(IntToStr(log.checkedScore), 7);
        for (const Verdict verdict : kVerdicts) {
            // Each count is right-aligned to its verdict name's width, matching the heading built
            // above.
            line += "  " + AlignRight(IntToStr(log.count(verdict)), VerdictName(verdict).size());
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> LeftOutLines(const CrossCheckResult& result,
                                      const std::vector<SubmittedLog>& logs) {
    if (result.leftOut.empty()) {
        // An empty vector lets the caller append the tail unconditionally.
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
    std::string heading =
        "place,call,category_operator,category_power,category_mode,category_band,"
        "category_place,claimed,checked";
    for (const Verdict verdict : kVerdicts) {
        std::string name(VerdictName(verdict));
        // Spaces in verdict names become underscores, so each column name is a single token.
        std::replace(name.begin(), name.end(), ' ', '_');
        heading += ',';
        heading += name;
    }
    std::vector<std::string> lines = {heading};
    for (const Standing& standing : Standings(result)) {
        const CheckedLog& log = *standing.log;
        std::string line = IntToStr(standing.place) + "," + CsvField(log.call);
        // The four category fields come in the heading's order: operator, power, mode, band.
        for (const std::string* value : {&log.category.operators, &log.category.power,
                                         &log.category.mode, &log.category.band}) {
            line += "," + CsvField(*value);
        }
        line += "," + IntToStr(standing.categoryPlace) + "," + IntToStr(log.claimedScore) + "," +
                IntToStr(log.checkedScore);
        for (const Verdict verdict : kVerdicts) {
            line += ',';
            line += IntToStr(log.count(verdict));
        }
        lines.push_back(line);
    }
    return lines;
}

std::string HtmlText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // The switch works on the char, while the range tests below need the unsigned code.
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                // Control characters have no place in a page; the undefined bytes of
                // Windows-1252 stand for them too.
                if (code < 32 || code == 127 || code == 0x81 || code == 0x8d || code == 0x8f ||
                    code == 0x90 || code == 0x9d) {
                    // U+FFFD, the replacement character, written as its three UTF-8 bytes.
                    escaped += "\xEF\xBF\xBD";
                } else {
                    // Each remaining byte is converted on its own, as a single Windows-1252
                    // character.
                    escaped += Windows1252ToUtf8(std::string_view(&c, 1));
                }
        }
    }
    return escaped;
}

std::vector<std::string> ResultsHtml(const CrossCheckResult& result,
                                     const std::vector<SubmittedLog>& logs) {
    // Escaped once, and used for both the title and the h1.
    const std::string title = HtmlText("Results of " + result.contest);
    std::vector<std::string> lines = {
        "<!DOCTYPE html>",
        "<html lang=\"en\">",
        "<head>",
        "<meta charset=\"utf-8\">",
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
        "<title>" + title + "</title>",
        "<style>",
        "body { font-family: sans-serif; margin: 0.5em; max-width: 50em; }",
        ".table { overflow-x: auto; }",
        "table { border-collapse: collapse; margin-bottom: 1em; }",
        "th, td { padding: 0.2em 0.5em; border-bottom: 1px solid #ccc; text-align: right; }",
        "th:nth-child(2), td:nth-child(2) { text-align: left; }",
        "</style>",
        "</head>",
        "<body>",
        "<h1>" + title + "</h1>",
        "<p>" +
            HtmlText(IntToStr(result.logs.size()) + " logs, QSOs matched within " +
                     IntToStr(result.minutes) + " minutes. " + PeriodLine(result)) +
            "</p>",
    };
    const std::vector<Standing> standings = Standings(result);
    // The categories in the order their best log stands.
    std::vector<ClaimedCategory> categories;
    for (const Standing& standing : standings) {
        // The sort puts each category's place-1 log before its others, and exactly one log per
        // category has place 1, so each category is listed once.
        if (standing.categoryPlace == 1) {
            categories.push_back(standing.log->category);
        }
    }
    for (const ClaimedCategory& category : categories) {
        lines.push_back("<h2>" + HtmlText(CategoryText(category)) + "</h2>");
        lines.emplace_back("<div class=\"table\"><table>");
        lines.emplace_back(
            "<tr><th>Place</th><th>Call</th><th>Claimed</th><th>Checked</th><th>Overall</th>"
            "</tr>");
        // Every category rescans all the standings, so its rows keep the standings order.
        for (const Standing& standing : standings) {
            const CheckedLog& log = *standing.log;
            if (log.category != category) {
                continue;
            }
            // The name is percent-encoded for the URL, then escaped for the attribute.
            const std::string link = "<a href=\"" + HtmlText(UrlPath(ReportFileName(log))) + "\">" +
                                     HtmlText(log.call) + "</a>";
            // The last column is the overall place, beside the place within the category.
            lines.push_back("<tr>" + Cell("td", IntToStr(standing.categoryPlace)) +
                            Cell("td", link) + Cell("td", IntToStr(log.claimedScore)) +
                            Cell("td", IntToStr(log.checkedScore)) +
                            Cell("td", IntToStr(standing.place)) + "</tr>");
        }
        lines.emplace_back("</table></div>");
    }
    // The left-out list is written only when some log was left out; each reason is escaped
    // together with its file name.
    if (!result.leftOut.empty()) {
        lines.emplace_back("<h2>Left out</h2>");
        lines.emplace_back("<ul>");
        for (const LeftOutLog& left : result.leftOut) {
            lines.push_back(
                "<li>" +
                HtmlText(logs[static_cast<std::size_t>(left.log)].fileName + ": " + left.reason) +
                "</li>");
        }
        lines.emplace_back("</ul>");
    }
    lines.emplace_back("</body>");
    lines.emplace_back("</html>");
    return lines;
}

}  // namespace lumivex
