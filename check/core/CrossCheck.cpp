/*
 * Cross-checks the submitted logs of one contest. CrossCheck chooses the contest and leaves out
 * unusable logs and earlier logs of a repeated call. The logs that stay become CheckedSource
 * records, which ReadQsos fills with each written row's worked call, base call, band and minute.
 * Matcher indexes those rows by band and worked base call, and its check method gives every row
 * one verdict in a fixed order: duplicate, the log's own call, then judge, then the out-of-time
 * test. Each log's kept rows are then scored again. ReadQsos must fill every source before the
 * Matcher is built, because its constructor indexes those vectors and keeps a reference to them.
 */
#include "check/core/CrossCheck.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/TagSearch.h"
#include "check/core/DupeIndex.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "log/core/QsoTimes.h"
#include "platform/core/Errors.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"
#include "scoring/core/Bands.h"
#include "scoring/core/MultiplierTable.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {

namespace {

// Turns day numbers into minute numbers, and is the modulus of all time-of-day arithmetic below.
constexpr std::int64_t kMinutesPerDay = 24 * 60;

// Contest names are counted and compared only through this key, so ContestChecked and CrossCheck
// must both use it or no log would match the chosen contest.
std::string ContestKey(std::string_view contest) {
    return UpperCase(Trim(contest));
}

// Empty text is not all digits, so an empty number field falls back to comparison as text in
// SameExchangeValue.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers compare by value when both are digits ("012" is "12"), other texts without blanks at
// the ends and without case.
bool SameExchangeValue(std::string_view sent, std::string_view received, bool number) {
    const std::string a = UpperCase(Trim(sent));
    const std::string b = UpperCase(Trim(received));
    // Example: "012" and "12" both become "12" and match. "000" and "0" both lose every digit and
    // match as empty. "12A" is not all digits and is compared as text.
    if (number && AllDigits(a) && AllDigits(b)) {
        const auto significant = [](const std::string& digits) {
            const std::size_t first = digits.find_first_not_of('0');
            return first == std::string::npos ? std::string() : digits.substr(first);
        };
        return significant(a) == significant(b);
    }
    return a == b;
}

// Loads the multiplier table of the log's own contest into a fresh table and tallies the rows.
// CrossCheck catches ConversionError only around its call for the claimed score.
std::int64_t ScoreOf(const LogDocument& log) {
    MultiplierTable table;
    LoadMultiplierTable(table, log.station().contest);
    WorkedTables worked;
    return TallyScore(log, table, worked).total();
}

// The log with only the rows `keep` names, for its checked score.
std::int64_t ScoreOfRows(const LogDocument& log, const std::vector<int>& keep) {
    // The kept rows are renumbered 0, 1, 2… in the order of `keep`, under the same station data.
    // The row count passed is never below one, even when `keep` is empty.
    LogDocument kept;
    kept.setStation(log.station());
    QsoRows rows;
    for (std::size_t i = 0; i < keep.size(); ++i) {
        rows.setRow(static_cast<int>(i), log.rows().row(keep[i]));
    }
    kept.replaceRows(std::move(rows), std::max<int>(1, static_cast<int>(keep.size())));
    return ScoreOf(kept);
}

// How far apart two minutes are as times of day, whatever their dates.
std::int64_t TimeOfDayApart(std::int64_t a, std::int64_t b) {
    // Adding kMinutesPerDay keeps the remainder non-negative when a < b, because C++ % keeps the
    // dividend's sign. Example: a = 1439, b = 1441 gives (-2 % 1440 + 1440) % 1440 = 1438, and
    // min(1438, 2) = 2.
    const std::int64_t apart = ((a - b) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    return std::min(apart, kMinutesPerDay - apart);
}

// A written QSO with a time: its row and its minute since 1970.
struct TimedQso {
    int row = 0;
    std::int64_t minute = 0;
};

// One QSO in the index of worked calls.
struct WorkedEntry {
    int log = 0;  // among the checked logs
    int row = 0;
    std::int64_t minute = 0;
};

// Orders by log first, so each log's entries under one key form one run sorted by minute;
// findQso's lower_bound searches depend on this. Rows are not compared: stable_sort keeps row
// order among equal minutes.
bool ByLogAndMinute(const WorkedEntry& a, const WorkedEntry& b) {
    return a.log != b.log ? a.log < b.log : a.minute < b.minute;
}

// A QSO found in another log: whether it needed a base call, or a time of day on another date.
struct Found {
    WorkedEntry entry;
    bool byBase = false;
    bool otherDate = false;
};

// One band character, then the base call: "8" for Meters80 and "4" for every other band. So 80 m
// and OH5ZZ give "8OH5ZZ", and all other bands share one key.
std::string WorkedKey(Band band, std::string_view call) {
    std::string key(1, band == Band::Meters80 ? '8' : '4');
    key += call;
    return key;
}

// The logs taking part, and what the check needs of each.
struct CheckedSource {
    // Index among the submitted logs, not among the sources; it is what QsoPlace and CheckedLog
    // report.
    int submitted = 0;
    std::string call;
    std::string base;
    const LogDocument* log = nullptr;
    const SubmittedLog* sent = nullptr;
    // Computed in CrossCheck from every row, before any check.
    std::int64_t claimedScore = 0;
    // Indexed by row number; empty for rows ReadQsos found unwritten, and that emptiness is how
    // later loops skip them.
    std::vector<std::string> worked;                   // the worked call of each written row
    std::vector<std::string> workedBase;               // its base call
    std::vector<std::optional<Band>> band;             // of each written row
    std::vector<std::optional<std::int64_t>> minute;   // of each written row with a time
    // Holds only rows that have both a band and a minute; filled by Matcher::index.
    std::array<std::vector<TimedQso>, 2> timedByBand;  // ordered by minute
};

// Splits bands the same way WorkedKey does, so a slot and a key always agree.
std::size_t BandSlot(Band band) {
    return band == Band::Meters80 ? 0 : 1;
}

// A verdict with the partner's minute when the match was on another date.
struct Judged {
    QsoCheck qso;
    // Set only for a match on another date. It lets check keep a QSO inside the period when the
    // partner's time lies in it.
    std::optional<std::int64_t> partnerMinute;
};

// Notes are joined with "; ", with no separator before the first.
void AddNote(QsoCheck& qso, const std::string& note) {
    qso.note += qso.note.empty() ? "" : "; ";
    qso.note += note;
}

class Matcher {
  public:
    // Calls are unique among sources, because CrossCheck keeps one log per call, so logOfCall_
    // maps each call to one log. logsOfBase_ can list several logs, for example OH5ZZ and OH5ZZ/P.
    // index() runs last because it reads the rows ReadQsos filled.
    Matcher(std::vector<CheckedSource>& sources, const CrossCheckOptions& options)
        : sources_(sources), minutes_(options.minutes), period_(options.period) {
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            logOfCall_.emplace(sources_[i].call, static_cast<int>(i));
            logsOfBase_[sources_[i].base].push_back(static_cast<int>(i));
        }
        index();
    }

    CheckedLog check(int l) const;

  private:
    void index();
    const CheckedSource& source(int log) const { return sources_[static_cast<std::size_t>(log)]; }
    // The logs a worked call may be, other than the log `except`: the log of that call, else
    // the logs of its base call.
    std::vector<int> logsOf(const std::string& call, const std::string& base, int except) const;
    std::optional<Found> findQso(int log, Band band, const std::string& call,
                                 const std::string& base, std::int64_t minute,
                                 bool otherDates) const;
    // Both ends are included: with minutes_ = 3, minutes 600 and 603 are near.
    bool near(std::int64_t a, std::int64_t b) const { return std::abs(a - b) <= minutes_; }
    // `log`'s QSO at `minute` with `call` is one that the station of `call` confirms.
    bool confirmedBy(const std::string& call, const std::string& base, int log, Band band,
                     std::int64_t minute) const;
    std::optional<WorkedEntry> bustedByOther(int other, Band band, const std::string& ownBase,
                                             std::int64_t minute) const;
    std::optional<WorkedEntry> bustedHere(int log, Band band, const std::string& workedBase,
                                          std::int64_t minute) const;
    QsoCheck compareExchange(int l, int row, const WorkedEntry& match) const;
    Judged judge(int l, int row) const;
    std::string dateNote(int l, int row, const WorkedEntry& match) const;

    // A reference: index() writes timedByBand into these sources, so the vector must outlive the
    // Matcher and not be resized.
    std::vector<CheckedSource>& sources_;
    int minutes_;
    std::optional<ContestPeriod> period_;
    std::unordered_map<std::string, int> logOfCall_;
    std::unordered_map<std::string, std::vector<int>> logsOfBase_;
    // The timed QSOs of every log by band and worked base call, ordered by log and minute.
    std::unordered_map<std::string, std::vector<WorkedEntry>> byWorked_;
    // How many logs have each worked base call.
    std::unordered_map<std::string, int> logsWorking_;
};

// A written row's base call counts toward logsWorking_ once per log, even when the row lacks a
// band or a time. Only rows with both go into byWorked_ and timedByBand.
void Matcher::index() {
    for (std::size_t l = 0; l < sources_.size(); ++l) {
        CheckedSource& source = sources_[l];
        std::unordered_set<std::string> calls;
        for (std::size_t row = 0; row < source.worked.size(); ++row) {
            // An empty worked call marks a row ReadQsos found unwritten.
            if (source.worked[row].empty()) {
                continue;
            }
            calls.insert(source.workedBase[row]);
            if (!source.band[row] || !source.minute[row]) {
                continue;
            }
            const int r = static_cast<int>(row);
            byWorked_[WorkedKey(*source.band[row], source.workedBase[row])].push_back(
                {static_cast<int>(l), r, *source.minute[row]});
            source.timedByBand[BandSlot(*source.band[row])].push_back({r, *source.minute[row]});
        }
        for (const std::string& call : calls) {
            ++logsWorking_[call];
        }
        for (auto& timed : source.timedByBand) {
            // stable_sort keeps row order among equal minutes, so ties resolve to the earlier row.
            std::stable_sort(timed.begin(), timed.end(), [](const TimedQso& a, const TimedQso& b) {
                return a.minute < b.minute;
            });
        }
    }
    // Entries arrive grouped by log in log order, but within a log only in row order, so each list
    // is sorted again by minute.
    for (auto& [key, entries] : byWorked_) {
        std::stable_sort(entries.begin(), entries.end(), ByLogAndMinute);
    }
}

// The exact call wins outright; only when no log has it are all logs of its base taken. Example:
// logged OH5ZZ/P, with logs from OH5ZZ and OH5ZZ/M, gives both by base. `except` is removed so
// that a log is never checked against itself.
std::vector<int> Matcher::logsOf(const std::string& call, const std::string& base,
                                 int except) const {
    std::vector<int> logs;
    if (const auto found = logOfCall_.find(call); found != logOfCall_.end()) {
        logs.push_back(found->second);
    } else if (const auto sharing = logsOfBase_.find(base); sharing != logsOfBase_.end()) {
        logs = sharing->second;
    }
    std::erase(logs, except);
    return logs;
}

// Looks in log `log` for its QSO with `call` under the base-call key. It searches first by
// absolute minute, then, if allowed, by time of day on any date.
std::optional<Found> Matcher::findQso(int log, Band band, const std::string& call,
                                      const std::string& base, std::int64_t minute,
                                      bool otherDates) const {
    const auto found = byWorked_.find(WorkedKey(band, base));
    if (found == byWorked_.end()) {
        return std::nullopt;
    }
    const std::vector<WorkedEntry>& entries = found->second;
    const CheckedSource& there = source(log);
    // The call as logged before a base call, then the nearest time.
    std::optional<Found> best;
    std::int64_t bestApart = 0;
    const auto consider = [&](const WorkedEntry& entry, std::int64_t apart, bool otherDate) {
        // byBase is true when that log wrote a call other than `call`, so only the base call
        // linked the two QSOs.
        const bool byBase = there.worked[static_cast<std::size_t>(entry.row)] != call;
        // An exact call beats a base-call match, then the smaller distance wins. At equal distance
        // the first one found, the earlier minute, is kept.
        if (!best || (best->byBase && !byBase) || (best->byBase == byBase && apart < bestApart)) {
            best = Found{entry, byBase, otherDate};
            bestApart = apart;
        }
    };
    // Starts at this log's first entry whose minute is at least minute - minutes_. Example: with
    // minutes_ = 3 and minute 600, it scans the entries from 597 to 603.
    auto at = std::lower_bound(entries.begin(), entries.end(),
                               WorkedEntry{log, 0, minute - minutes_}, ByLogAndMinute);
    for (; at != entries.end() && at->log == log && at->minute <= minute + minutes_; ++at) {
        consider(*at, std::abs(at->minute - minute), false);
    }
    // The other-date pass runs only when nothing was near and the caller allows it. confirmedBy,
    // bustedHere and the miscopy checks pass false.
    if (best || !otherDates) {
        return best;
    }
    // Scans this log's whole run. Anything found here lies more than minutes_ away in absolute
    // time, so it is flagged otherDate.
    const auto first = std::lower_bound(
        entries.begin(), entries.end(),
        WorkedEntry{log, 0, std::numeric_limits<std::int64_t>::min()}, ByLogAndMinute);
    for (at = first; at != entries.end() && at->log == log; ++at) {
        if (const std::int64_t apart = TimeOfDayApart(at->minute, minute); apart <= minutes_) {
            consider(*at, apart, true);
        }
    }
    return best;
}

// True when some log of the station `call`, other than `log`, has a QSO with `log`'s call on the
// same band near `minute`, on the same date only.
bool Matcher::confirmedBy(const std::string& call, const std::string& base, int log, Band band,
                          std::int64_t minute) const {
    const CheckedSource& here = source(log);
    for (const int station : logsOf(call, base, log)) {
        if (findQso(station, band, here.call, here.base, minute, false)) {
            return true;
        }
    }
    return false;
}

// Looks in `other`'s timed rows on the band within minutes_ for a call one edit from this log's
// base. That QSO's own worked station must not confirm it, otherwise it was a real QSO with a
// look-alike call. The nearest qualifying row wins, and the first among equal distances.
std::optional<WorkedEntry> Matcher::bustedByOther(int other, Band band, const std::string& ownBase,
                                                  std::int64_t minute) const {
    const CheckedSource& there = source(other);
    const std::vector<TimedQso>& timed = there.timedByBand[BandSlot(band)];
    auto at = std::lower_bound(timed.begin(), timed.end(), minute - minutes_,
                               [](const TimedQso& a, std::int64_t m) { return a.minute < m; });
    std::optional<WorkedEntry> best;
    // Every timed row of the band is a candidate, whatever its call; the window alone bounds the
    // scan.
    for (; at != timed.end() && at->minute <= minute + minutes_; ++at) {
        const auto row = static_cast<std::size_t>(at->row);
        if (OneEditApart(there.workedBase[row], ownBase) &&
            !confirmedBy(there.worked[row], there.workedBase[row], other, band, at->minute) &&
            (!best || std::abs(at->minute - minute) < std::abs(best->minute - minute))) {
            best = WorkedEntry{other, at->row, at->minute};
        }
    }
    return best;
}

// Finds other logs that worked this log's base near `minute`, from a station whose base is one
// edit from what this log wrote. Such a QSO is taken only when this log has no QSO with that
// station's call at that time. The whole key list is scanned linearly.
std::optional<WorkedEntry> Matcher::bustedHere(int log, Band band, const std::string& workedBase,
                                               std::int64_t minute) const {
    const auto found = byWorked_.find(WorkedKey(band, source(log).base));
    if (found == byWorked_.end()) {
        return std::nullopt;
    }
    std::optional<WorkedEntry> best;
    for (const WorkedEntry& entry : found->second) {
        if (entry.log == log || !near(entry.minute, minute)) {
            continue;
        }
        const CheckedSource& station = source(entry.log);
        // This log's QSO with that station itself, if it has one, is the QSO it confirms.
        if (OneEditApart(station.base, workedBase) &&
            !findQso(log, band, station.call, station.base, entry.minute, false) &&
            (!best || std::abs(entry.minute - minute) < std::abs(best->minute - minute))) {
            best = entry;
        }
    }
    return best;
}

// Compares what the partner's row sent with what this row received: report and region as trimmed,
// case-free text, and the number by value. Example: partner sent "014", logged "13" gives
// BustedExchange with the detail "OH1XYZ sent number 014, logged 13". Several differences are
// joined with "; ".
QsoCheck Matcher::compareExchange(int l, int row, const WorkedEntry& match) const {
    const LogDocument& here = *source(l).log;
    const CheckedSource& there = source(match.log);
    static const struct {
        int sent;
        int received;
        const char* name;
        bool number;
    } kFields[] = {
        {QsoColumn::RstSent, QsoColumn::RstReceived, "report", false},
        {QsoColumn::SentNumber, QsoColumn::ReceivedNumber, "number", true},
        {QsoColumn::SentMessage, QsoColumn::ReceivedMessage, "region", false},
    };
    std::string detail;
    for (const auto& field : kFields) {
        const std::string_view sent = there.log->cell(field.sent, match.row);
        const std::string_view received = here.cell(field.received, row);
        if (!SameExchangeValue(sent, received, field.number)) {
            detail += detail.empty() ? "" : "; ";
            detail += there.call + " sent " + field.name + " " + Trim(sent) + ", logged " +
                      Trim(received);
        }
    }
    // The match names the partner's submitted index, not its index among the sources.
    const QsoPlace place{there.submitted, match.row};
    if (detail.empty()) {
        return {row, Verdict::Confirmed, place, {}, {}};
    }
    return {row, Verdict::BustedExchange, place, detail, {}};
}

std::string Matcher::dateNote(int l, int row, const WorkedEntry& match) const {
    // The row's minute is dereferenced unchecked; judge calls this only for a row that has a
    // minute.
    return "on another day: " + UtcText(*source(l).minute[static_cast<std::size_t>(row)]) +
           " here, " + UtcText(match.minute) + " in the log of " + source(match.log).call;
}

// Order of tests: the partner's log has the QSO (the first station in logsOf order with a match
// decides), the partner miscopied this call, this log miscopied, then NIL, unique or unchecked.
// Rows lacking a band or a time skip straight to the last three.
Judged Matcher::judge(int l, int row) const {
    const CheckedSource& here = source(l);
    const auto r = static_cast<std::size_t>(row);
    const std::string& worked = here.worked[r];
    const std::string& workedBase = here.workedBase[r];
    const std::vector<int> stations = logsOf(worked, workedBase, l);
    const std::optional<Band> band = here.band[r];
    const std::optional<std::int64_t> minute = here.minute[r];
    if (band && minute) {
        for (const int other : stations) {
            const std::optional<Found> match =
                findQso(other, *band, here.call, here.base, *minute, true);
            if (!match) {
                continue;
            }
            const CheckedSource& there = source(other);
            Judged judged{compareExchange(l, row, match->entry), std::nullopt};
            // The station was reached through logsOf's base-call fallback, not the call as logged.
            if (there.call != worked) {
                AddNote(judged.qso, "matched by the base call " + workedBase + ": logged " +
                                        worked + ", the log's call is " + there.call);
            } else if (match->byBase) {
                AddNote(judged.qso, "matched by the base call " + here.base + ": " + there.call +
                                        " logged " +
                                        there.worked[static_cast<std::size_t>(match->entry.row)]);
            }
            if (match->otherDate) {
                AddNote(judged.qso, dateNote(l, row, match->entry));
                judged.partnerMinute = match->entry.minute;
            }
            return judged;
        }
        for (const int other : stations) {
            if (const auto bust = bustedByOther(other, *band, here.base, *minute)) {
                // The other log miscopied this log's call: this log, being right, keeps the QSO.
                const CheckedSource& there = source(other);
                Judged judged{compareExchange(l, row, *bust), std::nullopt};
                AddNote(judged.qso, there.call + " logged the call as " +
                                        Trim(there.log->cell(QsoColumn::Call, bust->row)));
                return judged;
            }
        }
        if (const auto bust = bustedHere(l, *band, workedBase, *minute)) {
            const CheckedSource& there = source(bust->log);
            return {{row,
                     Verdict::BustedCall,
                     QsoPlace{there.submitted, bust->row},
                     "the QSO is in the log of " + there.call,
                     {}},
                    std::nullopt};
        }
    }
    if (!stations.empty()) {
        return {{row,
                 Verdict::NotInLog,
                 std::nullopt,
                 "not in the log of " + source(stations.front()).call,
                 {}},
                std::nullopt};
    }
    // at() finds the key because index counted every written row's base, and check never judges an
    // empty row. The count includes this log, so one or fewer means no other log worked the call.
    if (logsWorking_.at(workedBase) <= 1) {
        return {{row, Verdict::Unique, std::nullopt, "no other log has " + worked, {}},
                std::nullopt};
    }
    return {{row, Verdict::Unchecked, std::nullopt, worked + " sent no log", {}}, std::nullopt};
}

// Rows are judged in row order, skipping unwritten ones. DupeIndex decides duplicates before the
// own-call test and judge, and the period test applies only to judged rows.
CheckedLog Matcher::check(int l) const {
    const CheckedSource& here = source(l);
    const LogDocument& log = *here.log;
    const DupeIndex dupes(log);
    CheckedLog checked;
    checked.log = here.submitted;
    checked.call = here.call;
    checked.category = here.sent->category;
    checked.claimedScore = here.claimedScore;
    std::vector<int> counted;
    const auto inPeriod = [&](std::int64_t minute) {
        // Dereferences period_; every call is guarded by the period_ test in the condition.
        return minute >= period_->first && minute <= period_->last;
    };

    for (int row = 0; row < static_cast<int>(here.worked.size()); ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (here.worked[r].empty()) {
            continue;
        }
        QsoCheck qso;
        if (const std::optional<Dupe> dupe = dupes.dupeOf(row)) {
            qso = {row,
                   Verdict::Duplicate,
                   QsoPlace{here.submitted, dupe->row},
                   "repeats QSO " + IntToStr(QsoNumberOfRow(dupe->row)),
                   {}};
        } else if (here.worked[r] == here.call) {
            qso = {row, Verdict::NotInLog, std::nullopt, "the log's own call", {}};
        } else {
            Judged judged = judge(l, row);
            qso = std::move(judged.qso);
            const std::optional<std::int64_t> minute = here.minute[r];
            // Only verdict and detail are replaced; match and note stay. Example: a row at minute
            // 1500 outside the period, matched on another date to a partner at minute 60 inside
            // it, keeps its verdict.
            if (period_ && minute && !inPeriod(*minute) &&
                !(judged.partnerMinute && inPeriod(*judged.partnerMinute))) {
                qso.verdict = Verdict::OutOfTime;
                qso.detail = UtcText(*minute) + " is outside the contest period";
            }
        }
        ++checked.verdictCounts[static_cast<std::size_t>(qso.verdict)];
        // Only confirmed and unchecked rows go on to the checked score.
        if (!LosesTheQso(qso.verdict)) {
            counted.push_back(row);
        }
        checked.qsos.push_back(std::move(qso));
    }
    checked.checkedScore = ScoreOfRows(log, counted);
    return checked;
}

void ReadQsos(CheckedSource& source) {
    const LogDocument& log = *source.log;
    const StationData& station = log.station();
    const std::size_t rows = static_cast<std::size_t>(log.rowCount());
    const std::optional<std::int64_t> logDay = DayOfDate(station.date);
    // Vectors take the full row count, so they can be indexed by row number; unwritten rows stay
    // empty or nullopt.
    source.worked.assign(rows, {});
    source.workedBase.assign(rows, {});
    source.band.assign(rows, std::nullopt);
    source.minute.assign(rows, std::nullopt);
    for (std::size_t row = 0; row < rows; ++row) {
        const int r = static_cast<int>(row);
        if (!IsWrittenRow(log, r)) {
            continue;
        }
        source.worked[row] = DupeCall(log.cell(QsoColumn::Call, r));
        source.workedBase[row] = BaseCall(source.worked[row]);
        source.band[row] = BandOfFrequency(log.cell(QsoColumn::Frequency, r));
        const std::string_view ownDate = log.cell(QsoColumn::Date, r);
        // A date that is no date matches by its time of day only, as a date that differs.
        const std::int64_t day =
            (ownDate.empty() ? logDay : DayOfDate(ownDate)).value_or(std::int64_t{0});
        // A row without a readable time gets no minute, so index leaves it out of byWorked_ and
        // timedByBand.
        if (const std::optional<int> time = MinuteOfTime(log.cell(QsoColumn::Time, r))) {
            source.minute[row] = day * kMinutesPerDay + *time;
        }
    }
}

// The contest most logs name, among the Cabrillo logs that name one; the first of them among
// equals. When none names one, the logs naming none are checked.
std::string ContestChecked(const std::vector<SubmittedLog>& logs) {
    // Ties go to the first contest to reach the top count, because only a strictly higher count
    // replaces it. Example: A, B, B, A: B reaches 2 first and A's later 2 does not replace it. The
    // result is empty when no Cabrillo log names a contest.
    std::unordered_map<std::string, int> contests;
    std::string contestKey;
    int most = 0;
    for (const SubmittedLog& submitted : logs) {
        const std::string key = ContestKey(submitted.log.station().contest);
        if (!submitted.notALog.empty() || key.empty()) {
            continue;
        }
        if (const int count = ++contests[key]; count > most) {
            most = count;
            contestKey = key;
        }
    }
    return contestKey;
}

}  // namespace

std::string_view VerdictName(Verdict verdict) {
    // Unchecked breaks to the final return, which also serves any value outside the enumerators.
    switch (verdict) {
        case Verdict::Confirmed:
            return "confirmed";
        case Verdict::NotInLog:
            return "NIL";
        case Verdict::BustedCall:
            return "busted call";
        case Verdict::BustedExchange:
            return "busted exchange";
        case Verdict::Unique:
            return "unique";
        case Verdict::Duplicate:
            return "duplicate";
        case Verdict::OutOfTime:
            return "out of time";
        case Verdict::Unchecked:
            break;
    }
    return "unchecked";
}

bool LosesTheQso(Verdict verdict) {
    // Every verdict except confirmed and unchecked loses the QSO, including busted exchange and
    // unique.
    return verdict != Verdict::Confirmed && verdict != Verdict::Unchecked;
}

std::string CategoryText(const ClaimedCategory& category) {
    // Values go in the order operators, power, mode, band, trimmed and joined by single spaces.
    // Example: {"SINGLE-OP", "", "CW", "ALL"} gives "SINGLE-OP - CW ALL".
    std::string text;
    for (const std::string* value :
         {&category.operators, &category.power, &category.mode, &category.band}) {
        text += text.empty() ? "" : " ";
        const std::string trimmed = Trim(*value);
        text += trimmed.empty() ? "-" : trimmed;
    }
    return text;
}

ClaimedCategory ClaimedCategoryOf(const LogLines& lines) {
    static const std::pair<std::string_view, std::string ClaimedCategory::*> kTags[] = {
        {"CATEGORY-OPERATOR:", &ClaimedCategory::operators},
        {"CATEGORY-POWER:", &ClaimedCategory::power},
        {"CATEGORY-MODE:", &ClaimedCategory::mode},
        {"CATEGORY-BAND:", &ClaimedCategory::band},
    };
    ClaimedCategory category;
    // Reading stops at the first QSO line. A tag matches as a prefix in any case, and a later line
    // of the same tag overwrites the earlier value.
    for (const std::string_view line : lines) {
        std::size_t start = 0;
        // Every byte up to 32 counts as blank. The unsigned char cast keeps bytes above 127 from
        // comparing as negative.
        while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) {
            ++start;
        }
        const std::string_view text = line.substr(start);
        if (HoldsTag(text, kQsoTag)) {
            break;
        }
        for (const auto& [tag, field] : kTags) {
            if (UpperCase(text.substr(0, tag.size())) == tag) {
                category.*field = Trim(TagValue(text));
            }
        }
    }
    return category;
}

std::optional<std::int64_t> MinuteOfUtc(std::string_view text) {
    // "YYYY-MM-DDTHHMM" or "YYYY-MM-DD HH:MM".
    std::string time;
    // The length and the separator at index 10 choose the form. The "T" form passes the four
    // characters after T to MinuteOfTime; the other form joins HH and MM without the colon.
    if (text.size() == 15 && text[10] == 'T') {
        time = text.substr(11);
    } else if (text.size() == 16 && text[10] == ' ' && text[13] == ':') {
        time = std::string(text.substr(11, 2)) + std::string(text.substr(14, 2));
    } else {
        return std::nullopt;
    }
    const std::optional<std::int64_t> day = DayOfDate(text.substr(0, 10));
    const std::optional<int> minute = MinuteOfTime(time);
    // The date part must have no blanks at its ends, whatever DayOfDate accepts.
    if (!day || !minute || text.substr(0, 10) != Trim(text.substr(0, 10))) {
        return std::nullopt;
    }
    return *day * kMinutesPerDay + *minute;
}

std::string UtcText(std::int64_t minute) {
    const std::int64_t day =
        minute >= 0 ? minute / kMinutesPerDay : (minute - kMinutesPerDay + 1) / kMinutesPerDay;
    const std::int64_t ofDay = minute - day * kMinutesPerDay;
    const std::string date = CompactDate(day);
    const auto twoDigits = [](std::int64_t value) {
        return std::string{static_cast<char>('0' + value / 10),
                           static_cast<char>('0' + value % 10)};
    };
    // CompactDate's text is cut into four, two and two characters for year, month and day.
    return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " " +
           twoDigits(ofDay / 60) + ":" + twoDigits(ofDay % 60);
}

std::string BaseCall(std::string_view call) {
    std::string_view base;
    std::size_t start = 0;
    // Runs while start <= size, so the last part is also weighed, even when it is empty after a
    // trailing slash. Example: "SM/OH5ZZ/P" gives the parts SM, OH5ZZ and P, so OH5ZZ; an empty
    // call gives an empty base.
    while (start <= call.size()) {
        std::size_t slash = call.find('/', start);
        if (slash == std::string_view::npos) {
            slash = call.size();
        }
        const std::string_view part = call.substr(start, slash - start);
        // Strictly longer only, so the first of equally long parts is kept.
        if (part.size() > base.size()) {
            base = part;
        }
        start = slash + 1;
    }
    return std::string(base);
}

bool OneEditApart(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (a.size() - b.size() > 1) {
        return false;
    }
    // `first` ends as the length of the common prefix, where the two calls first differ.
    std::size_t first = 0;
    while (first < b.size() && a[first] == b[first]) {
        ++first;
    }
    if (a.size() != b.size()) {
        // One letter more in `a`: the rest of it after that letter is the rest of `b`.
        return a.substr(first + 1) == b.substr(first);
    }
    if (first == a.size()) {
        return false;  // equal
    }
    if (a.substr(first + 1) == b.substr(first + 1)) {
        return true;  // one letter changed
    }
    // Two neighbours swapped.
    return first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first] &&
           a.substr(first + 2) == b.substr(first + 2);
}

CrossCheckResult CrossCheck(const std::vector<SubmittedLog>& logs,
                            const CrossCheckOptions& options) {
    CrossCheckResult result;
    result.minutes = options.minutes;
    result.period = options.period;

    // The shown name is the trimmed text of the first usable log whose key matches. When no log
    // names a contest, both the key and the name are empty.
    const std::string contestKey = ContestChecked(logs);
    for (const SubmittedLog& submitted : logs) {
        if (submitted.notALog.empty() &&
            ContestKey(submitted.log.station().contest) == contestKey) {
            result.contest = Trim(submitted.log.station().contest);
            break;
        }
    }

    std::vector<CheckedSource> candidates;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const int submitted = static_cast<int>(i);
        const SubmittedLog& sent = logs[i];
        const LogDocument& log = sent.log;
        const std::string call = DupeCall(log.station().callsign);
        // Every rejection records the submitted index, so leftOut can be ordered by it later.
        const auto leaveOut = [&](std::string reason) {
            result.leftOut.push_back({submitted, std::move(reason)});
        };
        if (!sent.notALog.empty()) {
            leaveOut(FormatMessage(CrossCheckMsg::NotALog, sent.notALog));
            continue;
        }
        if (const std::string contest = ContestKey(log.station().contest); contest != contestKey) {
            leaveOut(contest.empty()
                         ? std::string(CrossCheckMsg::NoContest)
                         : FormatMessage(CrossCheckMsg::OtherContest, Trim(log.station().contest)));
            continue;
        }
        if (call.empty()) {
            leaveOut(std::string(CrossCheckMsg::NoCallsign));
            continue;
        }
        CheckedSource source;
        source.submitted = submitted;
        source.call = call;
        source.base = BaseCall(call);
        source.log = &log;
        source.sent = &sent;
        // Only the claimed score is guarded: a log that fails here never reaches rescoring.
        try {
            source.claimedScore = ScoreOf(log);
        } catch (const ConversionError& error) {
            leaveOut(error.what());
            continue;
        }
        candidates.push_back(std::move(source));
    }

    // Of the logs of one call, the one written last; among equal times, the one given last.
    constexpr std::int64_t kUnknown = std::numeric_limits<std::int64_t>::min();
    std::unordered_map<std::string, std::size_t> latest;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto [kept, first] = latest.emplace(candidates[i].call, i);
        if (!first && candidates[kept->second].sent->fileTime.value_or(kUnknown) <=
                          candidates[i].sent->fileTime.value_or(kUnknown)) {
            kept->second = i;
        }
    }
    std::vector<CheckedSource> sources;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::size_t kept = latest.at(candidates[i].call);
        if (kept == i) {
            sources.push_back(std::move(candidates[i]));
        } else {
            result.leftOut.push_back(
                {candidates[i].submitted,
                 FormatMessage(CrossCheckMsg::Replaced, candidates[kept].sent->fileName)});
        }
    }
    // leftOut was filled in two passes, rejections and then replacements, so it is sorted back
    // into submitted order.
    std::stable_sort(result.leftOut.begin(), result.leftOut.end(),
                     [](const LeftOutLog& a, const LeftOutLog& b) { return a.log < b.log; });

    // Must come before the Matcher is built, which indexes these rows.
    for (CheckedSource& source : sources) {
        ReadQsos(source);
    }
    const Matcher matcher(sources, options);
    // Sources keep submitted order, so result.logs does too.
    for (std::size_t l = 0; l < sources.size(); ++l) {
        result.logs.push_back(matcher.check(static_cast<int>(l)));
    }
    return result;
}

}  // namespace lumivex
