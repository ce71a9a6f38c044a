// The undo history of a log document's QSO rows.
//
// The history is the document's recorder: before each change of the rows it keeps what the
// change needs to be undone (a cell's old and new text, the cells of removed rows, where rows
// were inserted, the old row count), so a step holds about as much as it changed. Only a
// replacement of every row ("New", a load) keeps the whole log it replaced.
//
// Changes are grouped into named steps by begin()/end() (a command: "Delete 3 QSOs"); steps
// begun inside an open one join it. Changes made outside any begun step gather in a loose step
// named "Typing" until seal() or the next begin(). A step that changed nothing is dropped, and
// the first change of a new step drops the steps that were undone. The station data is kept
// only where a begun step changes it (a load): the edits of its fields have their own undo.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "log/core/LogDocument.h"

namespace lumivex {

// A cell of the grid: where the cursor goes when a step is undone or redone.
struct LogPlace {
    int column = 0;
    int row = 0;
    friend bool operator==(const LogPlace&, const LogPlace&) = default;
};

class LogHistory : private LogRecorder {
  public:
    static constexpr const char* kLooseStepName = "Typing";

    // Records `log`'s changes from now on; the document must outlive the history.
    explicit LogHistory(LogDocument& log);
    ~LogHistory() override;
    LogHistory(const LogHistory&) = delete;
    LogHistory& operator=(const LogHistory&) = delete;

    // Opens a step named `name` whose undo puts the cursor at `undoPlace` (without one: where
    // its first change is); within an open step, joins it. end() closes what begin() opened;
    // the outermost end() gives the place for redo (without one: the place for undo).
    void begin(std::string name, std::optional<LogPlace> undoPlace = std::nullopt);
    void end(std::optional<LogPlace> redoPlace = std::nullopt);
    // Closes the loose step, so the next loose change starts a step of its own.
    void seal();

    bool canUndo() const;
    bool canRedo() const { return !undone_.empty(); }
    // The names of the steps that undo() and redo() take back or do again; empty when none.
    std::string undoName() const;
    std::string redoName() const;
    // Take back the last step, or do the last one taken back again (a loose step is sealed
    // first); give the place for the cursor, or nothing when there was no step. Not while a
    // begun step is open.
    std::optional<LogPlace> undo();
    std::optional<LogPlace> redo();
    // Forgets every step.
    void clear();
    // While paused, changes are not recorded (a load at the start); resume() forgets every
    // step, since none leads back from the log as it then is.
    void pause();
    void resume();

    // The steps undo() can take back, an unsealed loose one among them.
    std::size_t undoSteps() const;

    // Bytes held by the steps: about the size of what they changed.
    std::size_t bytesHeld() const;

    // After every change of what undo() and redo() would do.
    std::function<void()> onChange;

  private:
    struct CellEdit {
        int column;
        int row;
        std::string before;
        std::string after;
    };
    struct CountChange {
        int before;
        int after;
    };
    struct RowsInserted {
        int row;
        int count;
    };
    struct RowsRemoved {
        int row;
        int count;
        QsoRows cells;
    };
    // Held apart, so that the far more frequent cell edits stay small.
    struct StationChange {
        std::unique_ptr<StationData> before;
        std::unique_ptr<StationData> after;
    };
    using Entry = std::variant<CellEdit, CountChange, RowsInserted, RowsRemoved, StationChange>;
    // The rows to swap in: those before the step while it is done, those after it while it is
    // undone.
    struct Swap {
        QsoRows rows;
        int rowCount;
    };
    struct Step {
        std::string name;
        std::optional<LogPlace> undoPlace;
        std::optional<LogPlace> redoPlace;
        std::vector<Entry> entries;
        // A step that replaced every row keeps what it replaced; what it changed after that is
        // covered by the swap and not recorded.
        std::optional<Swap> swap;
    };

    // LogRecorder
    void cellWriting(int column, int row, std::string_view before, std::string_view after) override;
    void rowCountChanging(int before, int after) override;
    void rowsInserting(int row, int count) override;
    void rowsRemoving(int row, int count) override;
    void rowsReplacing(const QsoRows& rows, int rowCount) override;
    void stationChanging(const StationData& before, const StationData& after) override;

    // The step a change goes into (the loose one opened when none is), or null while the step
    // no longer records (after a swap).
    Step* recording(LogPlace place);
    static bool changesNothing(const Step& step);
    static std::size_t bytesOf(const Step& step);
    void finish();
    void changed();
    void undoEntry(const Entry& entry);
    void redoEntry(const Entry& entry);
    void swapRows(Step& step);

    LogDocument& log_;
    std::vector<Step> done_;
    std::vector<Step> undone_;
    std::optional<Step> open_;
    int depth_ = 0;  // begin() calls not yet ended; 0 with an open step: the loose one
    bool replaying_ = false;
};

// Holds a begun step for as long as it lives; the redo place is read at its end.
class LogStep {
  public:
    LogStep(LogHistory& history, std::string name, std::optional<LogPlace> undoPlace = {},
            std::function<LogPlace()> redoPlace = {})
        : history_(history), redoPlace_(std::move(redoPlace)) {
        history_.begin(std::move(name), undoPlace);
    }
    ~LogStep() { history_.end(redoPlace_ ? std::optional<LogPlace>(redoPlace_()) : std::nullopt); }
    LogStep(const LogStep&) = delete;
    LogStep& operator=(const LogStep&) = delete;

  private:
    LogHistory& history_;
    std::function<LogPlace()> redoPlace_;
};

// Pauses a history for as long as it lives (a load that starts the history); its end resumes
// it, which forgets every step. A null history is left alone.
class PausedHistory {
  public:
    explicit PausedHistory(LogHistory* history) : history_(history) {
        if (history_) {
            history_->pause();
        }
    }
    ~PausedHistory() {
        if (history_) {
            history_->resume();
        }
    }
    PausedHistory(const PausedHistory&) = delete;
    PausedHistory& operator=(const PausedHistory&) = delete;

  private:
    LogHistory* history_;
};

}  // namespace lumivex
