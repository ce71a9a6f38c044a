// The cross-check of the logs of one contest, for its organiser: every QSO of every log is
// matched against the log of the station worked, when that station sent one.
//
// Stations are found by their calls as logged first (DupeCall: blanks at the ends removed,
// letters in capitals), then by their base calls (BaseCall: OH5ZZ for OH5ZZ/P or SM/OH5ZZ); a
// QSO matched only by a base call says so in its note.
//
// Two QSOs match when they are on the same band (the score's), each log has the other's call
// and their times are at most the given minutes apart. A QSO's time is its date (QsoDate: its
// own, else the log's) and its time of day. When no QSO is that near, one whose time of day is
// that near on another date matches as well, and both notes say so ("on another day").
//
// Each QSO the Cabrillo log writes gets one verdict, the first that applies:
//   duplicate        the same call on the same band as an earlier QSO of the log
//   out of time      a contest period was given and the QSO lies outside it; a QSO matched on
//                    another date lies in it when its partner's time does
//   confirmed        the worked station's log has the QSO, with the exchange as logged here
//   busted exchange  it has the QSO, but what it sent (report, number, region) differs from
//                    what this log received
//   busted call      this log miscopied the call: the log of a station whose call is one edit
//                    away from the call logged here has this QSO at that time
//   NIL              the worked station sent a log, and it does not have the QSO
//   unique           the worked station sent no log, and no other log has its call
//   unchecked        the worked station sent no log
// When the worked station miscopied this log's call (its log has at that time a QSO with a call
// one edit away from this log's call), the QSO is checked against that QSO: the station whose
// log is right keeps it, and its note names the miscopy. One edit is one letter changed, added
// or left out, or two neighbours swapped, between base calls. A QSO that confirms a QSO of
// another station's call (a station one edit away that really was worked) is not taken as a
// miscopy.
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
class LogLines;
}

namespace lumivex {

enum class Verdict {
    Confirmed,
    NotInLog,
    BustedCall,
    BustedExchange,
    Unique,
    Duplicate,
    OutOfTime,
    Unchecked,
};
inline constexpr std::size_t kVerdictCount = 8;

// "confirmed", "NIL", "busted call", "busted exchange", "unique", "duplicate", "out of time",
// "unchecked".
std::string_view VerdictName(Verdict verdict);

// Whether a QSO of this verdict is left out of the checked score.
bool LosesTheQso(Verdict verdict);

// Why a log took no part in the check.
namespace CrossCheckMsg {
inline constexpr std::string_view NotALog = "not a Cabrillo log: %s";
inline constexpr std::string_view NoCallsign = "the log has no callsign";
inline constexpr std::string_view NoContest = "the log names no contest";
inline constexpr std::string_view OtherContest = "a log of %s, not of the contest checked";
inline constexpr std::string_view Replaced = "replaced by %s, a later log of the same call";
}  // namespace CrossCheckMsg

// The category a log claims in its header, each value as written (empty when not claimed).
struct ClaimedCategory {
    std::string operators;  // CATEGORY-OPERATOR
    std::string power;      // CATEGORY-POWER
    std::string mode;       // CATEGORY-MODE
    std::string band;       // CATEGORY-BAND

    friend bool operator==(const ClaimedCategory&, const ClaimedCategory&) = default;
    friend auto operator<=>(const ClaimedCategory&, const ClaimedCategory&) = default;
};

// The category claimed in a log's header lines (the tags in any case, before the first QSO
// line); the values without blanks at the ends.
ClaimedCategory ClaimedCategoryOf(const LogLines& lines);

// "SINGLE-OP LOW CW ALL": the claimed values in that order, "-" for each one not claimed.
std::string CategoryText(const ClaimedCategory& category);

// A log as it was sent; the name is how the organiser gave it.
struct SubmittedLog {
    std::string fileName;
    LogDocument log;
    // Why the file is no Cabrillo log ("it is text in UTF-16"); empty when it is one.
    std::string notALog;
    // When the file was last written (nanoseconds since 1970); of two logs of one call the
    // later one is checked, and among equal or unknown times the one given later.
    std::optional<std::int64_t> fileTime;
    ClaimedCategory category;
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
    // What the match needed that the organiser should know of, whatever the verdict: a base
    // call, another date, a call the partner miscopied. Empty when nothing.
    std::string note;

    friend bool operator==(const QsoCheck&, const QsoCheck&) = default;
};

struct CheckedLog {
    int log = -1;      // among the submitted logs
    std::string call;  // the log's callsign as calls are compared
    ClaimedCategory category;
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

// The contest period in minutes since 1970-01-01 00:00 UTC, both ends included.
struct ContestPeriod {
    std::int64_t first = 0;
    std::int64_t last = 0;

    friend bool operator==(const ContestPeriod&, const ContestPeriod&) = default;
};

struct CrossCheckOptions {
    int minutes = 3;
    std::optional<ContestPeriod> period;  // nothing: the period is not checked
};

struct CrossCheckResult {
    std::string contest;  // the contest checked: the one most logs name, trimmed
    int minutes = 0;
    std::optional<ContestPeriod> period;
    std::vector<CheckedLog> logs;     // in the order submitted
    std::vector<LeftOutLog> leftOut;  // in the order submitted
};

// The minute since 1970 of a UTC time written "YYYY-MM-DDTHHMM" or "YYYY-MM-DD HH:MM"; nothing
// for any other text or a date or time that does not exist.
std::optional<std::int64_t> MinuteOfUtc(std::string_view text);

// "2026-12-05 18:00" of a minute since 1970.
std::string UtcText(std::int64_t minute);

// The call without what a station adds away from home: a prefix before a slash (SM/OH5ZZ)
// and a suffix after one (/P, /M, /QRP, /5): the longest of the parts between slashes, the
// first of equals. A call without a slash is its own base call.
std::string BaseCall(std::string_view call);

// Whether two calls are one edit apart (neither equal nor further apart).
bool OneEditApart(std::string_view a, std::string_view b);

// Checks the logs of the contest most of them name. Files that are no Cabrillo log never
// decide the contest and are left out with the reader's reason; so are logs of another
// contest, logs naming none while others do, logs without a callsign, the logs of a callsign
// that a later log replaces (SubmittedLog::fileTime) and logs whose score cannot be computed (a
// frequency that is no number: the reason is the conversion error's text).
CrossCheckResult CrossCheck(const std::vector<SubmittedLog>& logs,
                            const CrossCheckOptions& options);
inline CrossCheckResult CrossCheck(const std::vector<SubmittedLog>& logs, int minutes) {
    return CrossCheck(logs, CrossCheckOptions{minutes, std::nullopt});
}

}  // namespace lumivex
