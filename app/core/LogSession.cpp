#include "app/core/LogSession.h"

#include <cassert>
#include <future>
#include <new>

#include "app/core/SentLog.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LoadApply.h"
#include "cabrillo/core/LogFile.h"
#include "entry/core/QsoDating.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoTimes.h"
#include "log/core/StationLists.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

// The claims of the log's header, worked out on another thread. It only reads the log, which
// must not change until the claims are taken: the future's end waits for the thread, also when
// what takes them stops early.
LaterClaims LaterClaimsOf(const LogDocument& log, const MultiplierTable& table) {
    return std::async(std::launch::async, [&log, &table] { return ClaimsOf(log, table); });
}

}  // namespace

std::string DeleteStepName(int rows) {
    return rows == 1 ? "Delete QSO" : "Delete " + std::to_string(rows) + " QSOs";
}

std::string DeletedNotice(int rows) {
    return rows > 1 ? std::to_string(rows) + " QSOs deleted (Edit > Undo brings them back)"
                    : std::string();
}

// Keeps the multiplier table that of the station's contest, whatever changed it: a pick, a
// load, an undo.
class LogSession::ContestWatch : public LogObserver {
  public:
    explicit ContestWatch(LogSession& session) : session_(session) {
        session_.log_.addObserver(this);
    }
    ~ContestWatch() override { session_.log_.removeObserver(this); }
    ContestWatch(const ContestWatch&) = delete;
    ContestWatch& operator=(const ContestWatch&) = delete;

    void tableChanged(const LogChange& change) override {
        if (change.kind == LogChange::Kind::Station &&
            session_.log_.station().contest != session_.multipliersContest_) {
            session_.loadMultipliers();
        }
    }

  private:
    LogSession& session_;
};

LogSession::LogSession() {
    log_.setStation(StationAtStart());
    loadMultipliers();
    dupes_ = std::make_unique<LiveDupeIndex>(log_);
    contestWatch_ = std::make_unique<ContestWatch>(*this);
}

LogSession::~LogSession() = default;

void LogSession::loadMultipliers() {
    multipliersContest_ = log_.station().contest;
    LoadMultiplierTable(multipliers_, multipliersContest_);
}

Backup::Start LogSession::startWithBackup(const std::string& backupPath, Backup::Clock now) {
    // A new log is dated today; a backup that names a date sets its own.
    constexpr std::time_t kSecondsPerDay = 24 * 60 * 60;
    StationData station = log_.station();
    station.date = DashedDate(static_cast<std::int64_t>(now() / kSecondsPerDay));
    {
        const PausedHistory paused(&history_);
        log_.setStation(std::move(station));
    }
    backup_ = std::make_unique<Backup>(backupPath, std::move(now));
    Backup::Start start = backup_->ReadAtStart();
    if (start.loaded) {
        // The close must not write over the backup what part of it the session took in.
        try {
            applyLoaded(start.log);
        } catch (const std::bad_alloc&) {
            start.finding = backup_->loadFailed("out of memory");
            start.loaded = false;
        } catch (const std::exception& error) {
            start.finding = backup_->loadFailed(error.what());
            start.loaded = false;
        }
    }
    return start;
}

LoadedLog LogSession::startWithLines(const std::vector<std::string>& lines) {
    LoadedLog loaded = ReadCabrilloLog(lines);
    applyLoaded(loaded);
    return loaded;
}

LoadedLog LogSession::startWithLines(const LogLines& lines) {
    LoadedLog loaded = ReadCabrilloLog(lines);
    applyLoaded(loaded);
    return loaded;
}

ReadingReport LogSession::startWithFile(const std::string& fileName) {
    const LogText text = ReadLogText(fileName);
    return ReportReading(text, startWithLines(text.lines));
}

// The rows move from `loaded` into the log; the rest of it stays for the caller.
void LogSession::applyLoaded(LoadedLog& loaded) {
    // The start's load goes into the rows as they stand and is where the history begins.
    const PausedHistory paused(&history_);
    ApplyLoadedLog(std::move(loaded), log_);
}

LogStep LogSession::step(std::string name) {
    if (!cursor) {
        return LogStep(history_, std::move(name));
    }
    return LogStep(history_, std::move(name), cursor(), cursor);
}

LogSession::Loaded LogSession::open(const std::string& fileName) {
    Loaded loaded;
    LogText text = ReadLogText(fileName);
    loaded.log = ReadCabrilloLog(text.lines);
    loaded.reading = ReportReading(text, loaded.log);
    loaded.lines = std::move(text.lines);
    const LogStep opening = step("Open");
    newLog();
    ApplyLoadedLog(std::move(loaded.log), log_);
    return loaded;
}

void LogSession::newLog() {
    const LogStep emptying = step("New");
    log_.clearShownRows();
}

std::optional<int> LogSession::appendQso(const AppendSettings& settings, const std::string& call,
                                         const std::string& number, const std::string& message) {
    const auto place = NextAppendPlace(log_, settings.band80);
    std::optional<std::string> notice;
    {
        const LogStep adding(history_, "Add QSO");
        AppendQso(log_, settings, call, number, message);
        if (place) {
            notice = dateTypedQso(place->row);
        }
    }
    tellAfterStep(notice);
    return place ? std::optional<int>(place->row) : std::nullopt;
}

void LogSession::enterInGrid(GridStore& grid, const AutoFillSwitches& switches) {
    const int row = grid.row();
    std::optional<std::string> notice;
    {
        // All that one Enter fills, the row it adds and the walk of the cursor are one step.
        const LogStep walking = step("Auto-fill");
        GridEnterKey(grid, switches);
        if (grid.row() != row && IsWrittenRow(log_, row)) {
            notice = dateTypedQso(row);
        }
    }
    tellAfterStep(notice);
}

std::optional<std::string> LogSession::dateTypedQso(int row) {
    if (!log_.cell(QsoColumn::Date, row).empty()) {
        return std::nullopt;  // a date of its own, given before or typed, stands
    }
    const std::optional<TypedDate> typed = TypedQsoDate(log_, row);
    if (!typed) {
        return std::nullopt;
    }
    if (typed->date != TrimmedView(log_.station().date)) {
        log_.setCell(QsoColumn::Date, row, typed->date);
    }
    if (!typed->rolledOver) {
        return std::nullopt;
    }
    return DateRollNotice(row, typed->date);
}

void LogSession::tellAfterStep(const std::optional<std::string>& notice) const {
    // After the step: the window clears its notices when the history changes.
    if (notice && tell) {
        tell(*notice);
    }
}

void LogSession::expandDateCell(int row) {
    const std::string_view typed = log_.cell(QsoColumn::Date, row);
    const std::string date = TypedDateCell(typed);
    if (date != typed) {
        log_.setCell(QsoColumn::Date, row, date);
    }
}

void LogSession::insertRow(LogPlace place) {
    const LogStep inserting(history_, "Insert QSO", place, [place] { return place; });
    log_.insertRows(place.row, 1);
}

int LogSession::removeRows(const std::vector<std::pair<int, int>>& spans) {
    int rows = 0;
    for (const auto& [first, last] : spans) {
        rows += last - first + 1;
    }
    const LogStep removing = step(DeleteStepName(rows));
    // From the bottom up, so the rows of the spans above keep their numbers.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        log_.removeRows(span->first, span->second - span->first + 1);
    }
    return rows;
}

std::optional<LogPlace> LogSession::undo() {
    return history_.undo();
}

std::optional<LogPlace> LogSession::redo() {
    return history_.redo();
}

std::vector<std::string> LogSession::cabrilloLines() const {
    return SentLogLines(log_, multipliers_);
}

bool LogSession::forEachCabrilloLine(const std::function<void(std::string_view line)>& take) const {
    return ForEachCabrilloLine(log_, ClaimsOf(log_, multipliers_), take);
}

HeldLines LogSession::buildCabrilloLog() {
    // The score for the header and the numbered rows are each made on a thread of their own
    // while the lines are made: all three only read the log, which changes once they are done
    // (the futures' ends wait for their threads, also when the lines stop early).
    [[maybe_unused]] const std::uint64_t revision = log_.revision();
    std::future<std::optional<QsoRows>> numbered =
        std::async(std::launch::async, [this] { return NumberedWrittenRows(log_); });
    HeldLines lines = CabrilloHeldLines(log_, LaterClaimsOf(log_, multipliers_));
    std::optional<QsoRows> rows = numbered.get();
    assert(log_.revision() == revision && "the log changed while a thread read it");
    if (rows) {
        log_.takeNumberedRows(std::move(*rows));
    }
    return lines;
}

std::vector<std::string> LogSession::score() {
    return ComputeScore(log_, multipliers_, worked_);
}

std::vector<Problem> LogSession::check() const {
    return CheckLog(log_, *dupes_);
}

int LogSession::forEachProblem(const std::function<void(const Problem&)>& take) const {
    return ForEachProblem(log_, *dupes_, take);
}

int LogSession::qsoCount() const {
    return WrittenQsoCount(log_);
}

std::string LogSession::writeBackup(const std::vector<std::string>& lines) {
    return backup_->replace(lines);
}

std::string LogSession::writeBackup() {
    // Straight from the rows to the file: the text is compared and written as it is made, in
    // one pass that reports its progress. The score for the header is worked out on another
    // thread meanwhile; nothing changes the log until both are done.
    [[maybe_unused]] const std::uint64_t revision = log_.revision();
    LaterClaims claims = LaterClaimsOf(log_, multipliers_);
    std::string written = backup_->replaceText([this, &claims](const TextSink& take) {
        ForEachCabrilloText(log_, std::move(claims), take);
    });
    assert(log_.revision() == revision && "the log changed while a thread read it");
    return written;
}

LogDocument OpenedLog(const std::string& fileName, ReadingReport* report) {
    LogSession session;
    LogSession::Loaded loaded = session.open(fileName);
    if (report != nullptr) {
        *report = std::move(loaded.reading);
    }
    LogDocument log;
    log.setStation(session.log().station());
    log.replaceRows(session.log().rows(), session.log().rowCount());
    return log;
}

}  // namespace lumivex
