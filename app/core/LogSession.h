// One open log and everything that follows it: the document, its undo history, the dupe index,
// the multiplier table of its contest and the backup. The window and the command line both work
// through a session, so a load is applied, a log scored and checked, and a QSO counted in one
// way only.
//
// A session begins with the station data of a fresh start and one empty row. A start then loads
// what the backup held into the log as it stands, without recording it (the history begins
// after it); File > Open empties the rows first and can be undone as one step.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cabrillo/core/Backup.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/ReadingReport.h"
#include "check/core/DupeIndex.h"
#include "check/core/LogCheck.h"
#include "entry/core/AutoFill.h"
#include "entry/core/LoggingWindow.h"
#include "log/core/LogDocument.h"
#include "log/core/LogHistory.h"
#include "platform/core/HeldLines.h"
#include "scoring/core/MultiplierTable.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {

// The name of the step that deletes `rows` rows: "Delete QSO", "Delete 3 QSOs".
std::string DeleteStepName(int rows);
// What the status bar tells after "Delete QSO" took `rows` rows: nothing for one row, which the
// operator sees go; the count for more, which may reach out of view.
std::string DeletedNotice(int rows);

class LogSession {
  public:
    // A file's lines, what the reader made of them, and what it says of the file.
    struct Loaded {
        LogLines lines;
        LoadedLog log;
        ReadingReport reading;
    };

    LogSession();
    ~LogSession();
    LogSession(const LogSession&) = delete;
    LogSession& operator=(const LogSession&) = delete;

    // ---- Starts ----
    // The window's start: reads the backup at `backupPath` (removing stale temporaries beside
    // it) and loads what could be read. The log is dated today (UTC, by `now`) unless what is
    // loaded names a date. Never throws: the finding tells what went wrong, also
    // when the load could not be taken in (out of memory), which leaves the backup unwritten.
    Backup::Start startWithBackup(
        const std::string& backupPath, Backup::Clock now = [] { return std::time(nullptr); });
    // A start whose backup held `lines`, with no backup file read or written (the command line,
    // a close and a start again). Returns what the reader made of them, the cells of its rows
    // moved into the log (their count stays); so do startWithBackup() and open().
    LoadedLog startWithLines(const std::vector<std::string>& lines);
    LoadedLog startWithLines(const LogLines& lines);
    // A start whose backup was `fileName`, read without the backup's rules (the command line's
    // `cabrillo`). Throws FileError when the file cannot be read.
    ReadingReport startWithFile(const std::string& fileName);

    // ---- The log ----
    LogDocument& log() { return log_; }
    const LogDocument& log() const { return log_; }
    LogHistory& history() { return history_; }
    const DupeIndex& dupes() const { return *dupes_; }
    // The table of the station's contest, reloaded whenever the contest changes.
    const MultiplierTable& multipliers() const { return multipliers_; }
    const WorkedTables& worked() const { return worked_; }
    void setStation(StationData station) { log_.setStation(std::move(station)); }

    // ---- Changes, each one undo step ----
    // Where the cursor stands, for the places of the steps the session opens; without it every
    // step goes back to where its first change was.
    std::function<LogPlace()> cursor;
    // What the status bar tells of a change the session made on its own: a QSO typed past
    // midnight moving the date on (DateRollNotice). Told nowhere without it.
    std::function<void(const std::string& notice)> tell;

    // Opens a step named `name` from the cursor, for as long as the guard lives: what a user
    // action changes, the action's name and the cursor before and after it.
    [[nodiscard]] LogStep step(std::string name);

    // File > Open: reads `fileName` (the only step that can fail: FileError, nothing changed),
    // empties the rows as "New" does and applies the file, all as the step "Open".
    Loaded open(const std::string& fileName);
    // "New": empties the rows shown.
    void newLog();
    // The logging window's QSO, appended as "Add QSO"; returns the row it went to, or nothing
    // when the previous QSO's frequency is no whole number.
    std::optional<int> appendQso(const AppendSettings& settings, const std::string& call,
                                 const std::string& number, const std::string& message);
    // Enter in the grid that views this log (GridEnterKey), as the step "Auto-fill". Where Enter
    // leaves a QSO's row for the next one, the QSO takes its date as typed (TypedQsoDate).
    void enterInGrid(GridStore& grid, const AutoFillSwitches& switches);
    // A date shortcut typed into the date cell of `row` ("261213") written as the date it gives
    // (TypedDateCell), within the step of the editor that typed it; any other text stays.
    void expandDateCell(int row);
    // An empty row at `place.row`, as "Insert QSO"; undo and redo put the cursor at `place`.
    void insertRow(LogPlace place);
    // Removes the spans of rows (first, last; ascending, apart) as "Delete QSO" or "Delete n
    // QSOs".
    // Returns how many rows went.
    int removeRows(const std::vector<std::pair<int, int>>& spans);
    std::optional<LogPlace> undo();
    std::optional<LogPlace> redo();

    // ---- What the log gives ----
    // The Cabrillo log as a close writes it, without changing anything.
    std::vector<std::string> cabrilloLines() const;
    // The same lines handed to `take` one at a time, for a log written out without being held
    // whole. A view is valid only during its call. Returns whether every row written holds its
    // QSO number already (ForEachCabrilloLine).
    bool forEachCabrilloLine(const std::function<void(std::string_view line)>& take) const;
    // The same, with the "#" column numbered as the log numbers its QSOs (the "Cabrillo log"
    // tab's build).
    HeldLines buildCabrilloLog();
    // The "Score" tab's report. Throws ConversionError at a frequency that is no whole number.
    std::vector<std::string> score();
    // The problems "Check Log..." lists, and the QSOs it counts.
    std::vector<Problem> check() const;
    // The same handed to `take` one at a time (ForEachProblem); returns the QSOs it counts.
    int forEachProblem(const std::function<void(const Problem&)>& take) const;
    int qsoCount() const;

    // ---- The backup ----
    // Null before startWithBackup().
    Backup* backup() { return backup_.get(); }
    // Writes the log to the backup (Backup::replace); returns the file written. Throws
    // FileError.
    std::string writeBackup(const std::vector<std::string>& lines);
    // The close's write: the log as it stands now, written as it is made, for the write alone.
    // The rows are left as they are: numbering a million rows rewrites them all, for a window
    // that is closing.
    std::string writeBackup();

  private:
    class ContestWatch;

    void applyLoaded(LoadedLog& loaded);
    // Gives the QSO typed into `row` its date, when it has none of its own and it is not the
    // log's; returns the notice when the date moves on.
    std::optional<std::string> dateTypedQso(int row);
    void tellAfterStep(const std::optional<std::string>& notice) const;
    void loadMultipliers();

    LogDocument log_;
    LogHistory history_{log_};
    std::unique_ptr<LiveDupeIndex> dupes_;
    MultiplierTable multipliers_;
    std::string multipliersContest_;
    WorkedTables worked_;
    std::unique_ptr<ContestWatch> contestWatch_;
    std::unique_ptr<Backup> backup_;
};

// A log file as File > Open puts it into a window that has just started, as a document of its
// own (the commands that hold many logs at once). Throws FileError when it cannot be read.
// `report`, when given, receives what the reader says of the file.
LogDocument OpenedLog(const std::string& fileName, ReadingReport* report = nullptr);

}  // namespace lumivex
