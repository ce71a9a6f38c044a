#include "check/core/CrossCheck.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>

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

constexpr std::int64_t kMinutesPerDay = 24 * 60;

std::string ContestKey(std::string_view contest) {
    return UpperCase(Trim(contest));
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers compare by value when both are digits ("012" is "12"), other texts without blanks at
// the ends and without case.
bool SameExchangeValue(std::string_view sent, std::string_view received, bool number) {
    const std::string a = UpperCase(Trim(sent));
    const std::string b = UpperCase(Trim(received));
    if (number && AllDigits(a) && AllDigits(b)) {
        const auto significant = [](const std::string& digits) {
            const std::size_t first = digits.find_first_not_of('0');
            return first == std::string::npos ? std::string() : digits.substr(first);
        };
        return significant(a) == significant(b);
    }
    return a == b;
}

std::int64_t ScoreOf(const LogDocument& log) {
    MultiplierTable table;
    LoadMultiplierTable(table, log.station().contest);
    WorkedTables worked;
    return TallyScore(log, table, worked).total();
}

// The log with only the rows `keep` names, for its checked score.
std::int64_t ScoreOfRows(const LogDocument& log, const std::vector<int>& keep) {
    LogDocument kept;
    kept.setStation(log.station());
    QsoRows rows;
    for (std::size_t i = 0; i < keep.size(); ++i) {
        rows.setRow(static_cast<int>(i), log.rows().row(keep[i]));
    }
    kept.replaceRows(std::move(rows), std::max<int>(1, static_cast<int>(keep.size())));
    return ScoreOf(kept);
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

std::string WorkedKey(Band band, std::string_view call) {
    std::string key(1, band == Band::Meters80 ? '8' : '4');
    key += call;
    return key;
}

// The logs taking part, and what the check needs of each.
struct CheckedSource {
    int submitted = 0;
    std::string call;
    const LogDocument* log = nullptr;
    std::int64_t claimedScore = 0;
    std::optional<std::int64_t> firstDay;
    std::vector<std::string> worked;                   // the worked call of each written row
    std::vector<std::optional<Band>> band;             // of each written row
    std::vector<std::optional<std::int64_t>> minute;   // of each written row with a time
    std::array<std::vector<TimedQso>, 2> timedByBand;  // ordered by minute
};

std::size_t BandSlot(Band band) {
    return band == Band::Meters80 ? 0 : 1;
}

class Matcher {
  public:
    Matcher(std::vector<CheckedSource>& sources, int minutes)
        : sources_(sources), minutes_(minutes) {
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            logOfCall_.emplace(sources_[i].call, static_cast<int>(i));
        }
        index();
    }

    CheckedLog check(int l) const;

  private:
    void index();
    std::optional<WorkedEntry> findQso(int log, Band band, const std::string& call,
                                       std::int64_t minute) const;
    std::optional<int> logOf(const std::string& call) const {
        const auto found = logOfCall_.find(call);
        return found == logOfCall_.end() ? std::nullopt : std::optional<int>(found->second);
    }
    bool near(std::int64_t a, std::int64_t b) const { return std::abs(a - b) <= minutes_; }
    bool isCloser(std::int64_t minute, std::int64_t candidate, std::int64_t best) const {
        return std::abs(candidate - minute) < std::abs(best - minute);
    }
    // `log`'s QSO at `minute` with `call` is one that the station of `call` confirms.
    bool confirmedBy(const std::string& call, int log, Band band, std::int64_t minute) const;
    std::optional<WorkedEntry> bustedByOther(int other, Band band, const std::string& ownCall,
                                             std::int64_t minute) const;
    std::optional<WorkedEntry> bustedHere(int log, Band band, const std::string& worked,
                                          std::int64_t minute) const;
    QsoCheck compareExchange(int l, int row, const WorkedEntry& match) const;

    std::vector<CheckedSource>& sources_;
    int minutes_;
    std::unordered_map<std::string, int> logOfCall_;
    // The timed QSOs of every log by band and worked call, ordered by log and minute.
    std::unordered_map<std::string, std::vector<WorkedEntry>> byWorked_;
    // How many logs have each worked call.
    std::unordered_map<std::string, int> logsWorking_;
};

void Matcher::index() {
    for (std::size_t l = 0; l < sources_.size(); ++l) {
        CheckedSource& source = sources_[l];
        std::unordered_set<std::string> calls;
        for (std::size_t row = 0; row < source.worked.size(); ++row) {
            if (source.worked[row].empty()) {
                continue;
            }
            calls.insert(source.worked[row]);
            if (!source.band[row] || !source.minute[row]) {
                continue;
            }
            const int r = static_cast<int>(row);
            byWorked_[WorkedKey(*source.band[row], source.worked[row])].push_back(
                {static_cast<int>(l), r, *source.minute[row]});
            source.timedByBand[BandSlot(*source.band[row])].push_back({r, *source.minute[row]});
        }
        for (const std::string& call : calls) {
            ++logsWorking_[call];
        }
        for (auto& timed : source.timedByBand) {
            std::stable_sort(timed.begin(), timed.end(), [](const TimedQso& a, const TimedQso& b) {
                return a.minute < b.minute;
            });
        }
    }
    for (auto& [key, entries] : byWorked_) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const WorkedEntry& a, const WorkedEntry& b) {
                             return a.log != b.log ? a.log < b.log : a.minute < b.minute;
                         });
    }
}

std::optional<WorkedEntry> Matcher::findQso(int log, Band band, const std::string& call,
                                            std::int64_t minute) const {
    const auto found = byWorked_.find(WorkedKey(band, call));
    if (found == byWorked_.end()) {
        return std::nullopt;
    }
    const std::vector<WorkedEntry>& entries = found->second;
    auto at =
        std::lower_bound(entries.begin(), entries.end(), WorkedEntry{log, 0, minute - minutes_},
                         [](const WorkedEntry& a, const WorkedEntry& b) {
                             return a.log != b.log ? a.log < b.log : a.minute < b.minute;
                         });
    std::optional<WorkedEntry> best;
    for (; at != entries.end() && at->log == log && at->minute <= minute + minutes_; ++at) {
        if (!best || isCloser(minute, at->minute, best->minute)) {
            best = *at;
        }
    }
    return best;
}

bool Matcher::confirmedBy(const std::string& call, int log, Band band, std::int64_t minute) const {
    const std::optional<int> station = logOf(call);
    return station && findQso(*station, band, sources_[static_cast<std::size_t>(log)].call, minute);
}

std::optional<WorkedEntry> Matcher::bustedByOther(int other, Band band, const std::string& ownCall,
                                                  std::int64_t minute) const {
    const std::vector<TimedQso>& timed =
        sources_[static_cast<std::size_t>(other)].timedByBand[BandSlot(band)];
    auto at = std::lower_bound(timed.begin(), timed.end(), minute - minutes_,
                               [](const TimedQso& a, std::int64_t m) { return a.minute < m; });
    std::optional<WorkedEntry> best;
    for (; at != timed.end() && at->minute <= minute + minutes_; ++at) {
        const std::string& logged =
            sources_[static_cast<std::size_t>(other)].worked[static_cast<std::size_t>(at->row)];
        if (OneEditApart(logged, ownCall) && !confirmedBy(logged, other, band, at->minute) &&
            (!best || isCloser(minute, at->minute, best->minute))) {
            best = WorkedEntry{other, at->row, at->minute};
        }
    }
    return best;
}

std::optional<WorkedEntry> Matcher::bustedHere(int log, Band band, const std::string& worked,
                                               std::int64_t minute) const {
    const auto found =
        byWorked_.find(WorkedKey(band, sources_[static_cast<std::size_t>(log)].call));
    if (found == byWorked_.end()) {
        return std::nullopt;
    }
    std::optional<WorkedEntry> best;
    for (const WorkedEntry& entry : found->second) {
        if (entry.log == log || !near(entry.minute, minute)) {
            continue;
        }
        const std::string& station = sources_[static_cast<std::size_t>(entry.log)].call;
        // This log's QSO with that station itself, if it has one, is the QSO it confirms.
        if (OneEditApart(station, worked) && !findQso(log, band, station, entry.minute) &&
            (!best || isCloser(minute, entry.minute, best->minute))) {
            best = entry;
        }
    }
    return best;
}

QsoCheck Matcher::compareExchange(int l, int row, const WorkedEntry& match) const {
    const LogDocument& here = *sources_[static_cast<std::size_t>(l)].log;
    const CheckedSource& there = sources_[static_cast<std::size_t>(match.log)];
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
    const QsoPlace place{there.submitted, match.row};
    if (detail.empty()) {
        return {row, Verdict::Confirmed, place, {}};
    }
    return {row, Verdict::BustedExchange, place, detail};
}

CheckedLog Matcher::check(int l) const {
    const CheckedSource& source = sources_[static_cast<std::size_t>(l)];
    const LogDocument& log = *source.log;
    const DupeIndex dupes(log);
    CheckedLog checked;
    checked.log = source.submitted;
    checked.call = source.call;
    checked.claimedScore = source.claimedScore;
    std::vector<int> counted;

    for (int row = 0; row < static_cast<int>(source.worked.size()); ++row) {
        const std::string& worked = source.worked[static_cast<std::size_t>(row)];
        if (worked.empty()) {
            continue;
        }
        const QsoCheck qso = [&]() -> QsoCheck {
            if (const std::optional<Dupe> dupe = dupes.dupeOf(row)) {
                return {row, Verdict::Duplicate, QsoPlace{source.submitted, dupe->row},
                        "repeats QSO " + IntToStr(QsoNumberOfRow(dupe->row))};
            }
            if (worked == source.call) {
                return {row, Verdict::NotInLog, std::nullopt, "the log's own call"};
            }
            const std::optional<int> other = logOf(worked);
            const std::optional<Band> band = source.band[static_cast<std::size_t>(row)];
            const std::optional<std::int64_t> minute = source.minute[static_cast<std::size_t>(row)];
            if (band && minute) {
                if (other) {
                    if (const auto match = findQso(*other, *band, source.call, *minute)) {
                        return compareExchange(l, row, *match);
                    }
                    if (const auto bust = bustedByOther(*other, *band, source.call, *minute)) {
                        const CheckedSource& there = sources_[static_cast<std::size_t>(bust->log)];
                        return {row, Verdict::BustedCall, QsoPlace{there.submitted, bust->row},
                                worked + " logged " +
                                    Trim(there.log->cell(QsoColumn::Call, bust->row))};
                    }
                }
                if (const auto bust = bustedHere(l, *band, worked, *minute)) {
                    const CheckedSource& there = sources_[static_cast<std::size_t>(bust->log)];
                    return {row, Verdict::BustedCall, QsoPlace{there.submitted, bust->row},
                            "the QSO is in the log of " + there.call};
                }
            }
            if (other) {
                return {row, Verdict::NotInLog, std::nullopt, "not in the log of " + worked};
            }
            if (logsWorking_.at(worked) <= 1) {
                return {row, Verdict::Unique, std::nullopt, "no other log has " + worked};
            }
            return {row, Verdict::Unchecked, std::nullopt, worked + " sent no log"};
        }();
        ++checked.verdictCounts[static_cast<std::size_t>(qso.verdict)];
        if (qso.verdict == Verdict::Confirmed || qso.verdict == Verdict::Unchecked) {
            counted.push_back(row);
        }
        checked.qsos.push_back(qso);
    }
    checked.checkedScore = ScoreOfRows(log, counted);
    return checked;
}

// The date most logs have, for the logs without one: the earliest of the most common.
std::int64_t CommonFirstDay(const std::vector<CheckedSource>& sources) {
    std::map<std::int64_t, int> days;
    for (const CheckedSource& source : sources) {
        if (source.firstDay) {
            ++days[*source.firstDay];
        }
    }
    std::int64_t common = 0;
    int most = 0;
    for (const auto& [day, count] : days) {
        if (count > most) {
            common = day;
            most = count;
        }
    }
    return common;
}

void ReadQsos(CheckedSource& source, std::int64_t firstDay) {
    const LogDocument& log = *source.log;
    const std::size_t rows = static_cast<std::size_t>(log.rowCount());
    const std::vector<std::optional<QsoTime>> times = QsoTimesOf(log.rows(), log.rowCount());
    source.worked.assign(rows, {});
    source.band.assign(rows, std::nullopt);
    source.minute.assign(rows, std::nullopt);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::optional<QsoTime>& time = times[row];
        if (!time) {
            continue;  // not written
        }
        const int r = static_cast<int>(row);
        source.worked[row] = DupeCall(log.cell(QsoColumn::Call, r));
        source.band[row] = BandOfFrequency(log.cell(QsoColumn::Frequency, r));
        if (time->minute) {
            source.minute[row] = (firstDay + time->dayAfterFirst) * kMinutesPerDay + *time->minute;
        }
    }
}

}  // namespace

std::string_view VerdictName(Verdict verdict) {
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
        case Verdict::Unchecked:
            break;
    }
    return "unchecked";
}

bool OneEditApart(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (a.size() - b.size() > 1) {
        return false;
    }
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

CrossCheckResult CrossCheck(const std::vector<SubmittedLog>& logs, int minutes) {
    CrossCheckResult result;
    result.minutes = minutes;

    // The contest most logs name; the first of them among equals.
    std::unordered_map<std::string, int> contests;
    std::string contestKey;
    int most = 0;
    for (const SubmittedLog& submitted : logs) {
        const std::string key = ContestKey(submitted.log.station().contest);
        if (const int count = ++contests[key]; count > most) {
            most = count;
            contestKey = key;
        }
    }
    for (const SubmittedLog& submitted : logs) {
        if (ContestKey(submitted.log.station().contest) == contestKey) {
            result.contest = Trim(submitted.log.station().contest);
            break;
        }
    }

    std::vector<CheckedSource> sources;
    std::unordered_map<std::string, int> firstLogOfCall;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        const int submitted = static_cast<int>(i);
        const LogDocument& log = logs[i].log;
        const std::string call = DupeCall(log.station().callsign);
        const auto leaveOut = [&](std::string reason) {
            result.leftOut.push_back({submitted, std::move(reason)});
        };
        if (ContestKey(log.station().contest) != contestKey) {
            leaveOut(FormatMessage(CrossCheckMsg::OtherContest, Trim(log.station().contest)));
            continue;
        }
        if (call.empty()) {
            leaveOut(std::string(CrossCheckMsg::NoCallsign));
            continue;
        }
        if (firstLogOfCall.contains(call)) {
            leaveOut(FormatMessage(CrossCheckMsg::SecondLog, call));
            continue;
        }
        CheckedSource source;
        source.submitted = submitted;
        source.call = call;
        source.log = &log;
        source.firstDay = DayOfDate(log.station().date);
        try {
            source.claimedScore = ScoreOf(log);
        } catch (const ConversionError& error) {
            leaveOut(error.what());
            continue;
        }
        firstLogOfCall.emplace(call, submitted);
        sources.push_back(std::move(source));
    }

    const std::int64_t commonDay = CommonFirstDay(sources);
    for (CheckedSource& source : sources) {
        ReadQsos(source, source.firstDay.value_or(commonDay));
    }
    const Matcher matcher(sources, minutes);
    for (std::size_t l = 0; l < sources.size(); ++l) {
        result.logs.push_back(matcher.check(static_cast<int>(l)));
    }
    return result;
}

}  // namespace lumivex
