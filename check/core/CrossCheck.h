// The cross-check of the logs of one contest, for its organiser: every QSO of every log is
// matched against the log of the station worked, when that station sent one.
//
// Two QSOs match when they are on the same band (the score's), each log has the other's call
// (DupeCall: blanks at the ends removed, letters in capitals) and their times are at most the
// given minutes apart. Times count from the log's date, a day later for each midnight its times
// pass (QsoTimesOf); a log without a readable date takes the date most of the other logs have.
//
// Each QSO the Cabrillo log writes gets one verdict, the first that applies:
//   duplicate        the same call on the same band as an earlier QSO of the log
//   confirmed        the worked station's log has the QSO, with the exchange as logged here
//   busted exchange  it has the QSO, but what it sent (report, number, region) differs from
//                    what this log received
//   busted call      the call was miscopied, on either side: the worked station's log has at
//                    that time a QSO with a call one edit away from this log's call, or the log
//                    of a station whose call is one edit away from the call logged here has
//                    this QSO
//   NIL              the worked station sent a log, and it does not have the QSO
//   unique           the worked station sent no log, and no other log has its call
//   unchecked        the worked station sent no log
// One edit is one letter changed, added or left out, or two neighbours swapped. A QSO that
// confirms a QSO of another station's call (a station one edit away that really was worked)
// is not taken as a miscopy.
//
// Each log's score is computed again by the rules of the "Score" tab from its QSOs that are
// confirmed or unchecked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/LogDocument.h"

namespace lumivex {

enum class Verdict {
    Confirmed,
    NotInLog,
    BustedCall,
    BustedExchange,
    Unique,
    Duplicate,
    Unchecked,
};
inline constexpr std::size_t kVerdictCount = 7;

// "confirmed", "NIL", "busted call", "busted exchange", "unique", "duplicate", "unchecked".
std::string_view VerdictName(Verdict verdict);

// Why a log took no part in the check.
namespace CrossCheckMsg {
inline constexpr std::string_view NoCallsign = "the log has no callsign";
inline constexpr std::string_view OtherContest = "a log of %s, not of the contest checked";
inline constexpr std::string_view SecondLog = "a second log of %s";
}  // namespace CrossCheckMsg

// A log as it was sent; the name is how the organiser gave it.
struct SubmittedLog {
    std::string fileName;
    LogDocument log;
};

// One QSO: the index of its log among the submitted ones, and its row.
struct QsoPlace {
    int log = -1;
    int row = -1;

    friend bool operator==(const QsoPlace&, const QsoPlace&) = default;
};

struct QsoCheck {
    int row = 0;
    Verdict verdict = Verdict::Unchecked;
    // The QSO of another log that decided the verdict, or for a duplicate the QSO it repeats.
    std::optional<QsoPlace> match;
    // What the verdict rests on, for the report ("OH1XYZ sent number 013").
    std::string detail;

    friend bool operator==(const QsoCheck&, const QsoCheck&) = default;
};

struct CheckedLog {
    int log = -1;      // among the submitted logs
    std::string call;  // the log's callsign as calls are compared
    std::int64_t claimedScore = 0;
    std::int64_t checkedScore = 0;
    std::array<int, kVerdictCount> verdictCounts{};
    std::vector<QsoCheck> qsos;  // one a written row, in row order

    int count(Verdict verdict) const { return verdictCounts[static_cast<std::size_t>(verdict)]; }
};

struct LeftOutLog {
    int log = -1;  // among the submitted logs
    std::string reason;

    friend bool operator==(const LeftOutLog&, const LeftOutLog&) = default;
};

struct CrossCheckResult {
    std::string contest;  // the contest checked: the one most logs name, trimmed
    int minutes = 0;
    std::vector<CheckedLog> logs;  // in the order submitted
    std::vector<LeftOutLog> leftOut;
};

// Whether two calls are one edit apart (neither equal nor further apart).
bool OneEditApart(std::string_view a, std::string_view b);

// Checks the logs of the contest most of them name; the others, logs without a callsign, the
// later logs of a callsign already sent and logs whose score cannot be computed (a frequency
// that is no number: the reason is the conversion error's text) are left out and named.
CrossCheckResult CrossCheck(const std::vector<SubmittedLog>& logs, int minutes);

}  // namespace lumivex
