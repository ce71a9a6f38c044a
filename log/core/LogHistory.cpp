/*
 * Keeps the undo and redo stacks of a log document by acting as its recorder: each change the
 * document is about to make goes through recording(), which hands back the open step (opening a
 * loose one if none is open), and becomes an entry there. begin() and end() nest through depth_;
 * only the outermost pair opens and finishes a step, and finish() moves a step that changed
 * something onto done_. undo() and redo() replay a step's entries through the document's own
 * editing methods with replaying_ set, so those edits are not recorded again, and move the step
 * between done_ and undone_.
 */
#include "log/core/LogHistory.h"

#include <algorithm>
#include <utility>

namespace lumivex {

LogHistory::LogHistory(LogDocument& log) : log_(log) {
    log_.setRecorder(this);
}

LogHistory::~LogHistory() {
    log_.setRecorder(nullptr);
}

bool LogHistory::changesNothing(const Step& step) {
    return step.entries.empty() && !step.swap;
}

bool LogHistory::canUndo() const {
    // An open step at depth 0 is the loose one, which undo() seals first, so it counts once it
    // changed something; a begun step does not count, since undo() refuses while one is open.
    return !done_.empty() || (open_ && depth_ == 0 && !changesNothing(*open_));
}

std::size_t LogHistory::undoSteps() const {
    return done_.size() + (open_ && depth_ == 0 && !changesNothing(*open_) ? 1 : 0);
}

std::string LogHistory::undoName() const {
    // The loose step comes first because undo() seals it onto the top of done_.
    if (open_ && depth_ == 0 && !changesNothing(*open_)) {
        return open_->name;
    }
    return done_.empty() ? std::string() : done_.back().name;
}

std::string LogHistory::redoName() const {
    return undone_.empty() ? std::string() : undone_.back().name;
}

std::size_t LogHistory::bytesOf(const Step& step) {
    // An estimate from capacities: CountChange and RowsInserted hold nothing on the heap, so
    // sizeof(Entry) covers them; a StationChange adds its two StationData held behind pointers.
    std::size_t bytes =
        sizeof(Step) + step.name.capacity() + step.entries.capacity() * sizeof(Entry);
    for (const Entry& entry : step.entries) {
        if (const auto* edit = std::get_if<CellEdit>(&entry)) {
            bytes += edit->before.capacity() + edit->after.capacity();
        } else if (const auto* removed = std::get_if<RowsRemoved>(&entry)) {
            bytes += removed->cells.bytesHeld();
        } else if (std::holds_alternative<StationChange>(entry)) {
            bytes += 2 * sizeof(StationData);
        }
    }
    return bytes + (step.swap ? step.swap->rows.bytesHeld() : 0);
}

std::size_t LogHistory::bytesHeld() const {
    std::size_t bytes = open_ ? bytesOf(*open_) : 0;
    for (const auto* steps : {&done_, &undone_}) {
        for (const Step& step : *steps) {
            bytes += bytesOf(step);
        }
    }
    return bytes;
}

void LogHistory::begin(std::string name, std::optional<LogPlace> undoPlace) {
    if (depth_ == 0) {
        // A loose step may be open at depth 0; it is finished first so the new step starts empty.
        // Within an open step the name and place given here are ignored.
        seal();
        open_ = Step{std::move(name), undoPlace, std::nullopt, {}, {}};
    }
    ++depth_;
}

void LogHistory::end(std::optional<LogPlace> redoPlace) {
    // An end() without a begin() is ignored, so depth_ never goes below 0.
    if (depth_ == 0) {
        return;
    }
    if (--depth_ == 0) {
        open_->redoPlace = redoPlace;
        finish();
    }
}

void LogHistory::seal() {
    if (depth_ == 0 && open_) {
        finish();
    }
}

void LogHistory::finish() {
    Step step = std::move(*open_);
    open_.reset();
    if (!changesNothing(step)) {
        // A step ended without a redo place sends the cursor on redo to where its undo does.
        if (!step.redoPlace) {
            step.redoPlace = step.undoPlace;
        }
        done_.push_back(std::move(step));
    }
    changed();
}

void LogHistory::clear() {
    done_.clear();
    undone_.clear();
    if (open_) {
        // The open step is emptied rather than dropped: a begun step still has end() calls to
        // come, which read open_.
        open_->entries.clear();
        open_->swap.reset();
    }
    changed();
}

void LogHistory::pause() {
    log_.setRecorder(nullptr);
}

void LogHistory::resume() {
    // Changes made while paused were not recorded, so no kept step could be replayed onto the log
    // as it now is.
    clear();
    log_.setRecorder(this);
}

void LogHistory::changed() {
    if (onChange) {
        onChange();
    }
}

LogHistory::Step* LogHistory::recording(LogPlace place) {
    // During undo() and redo() the document's own edit calls come back here; returning null keeps
    // them out of the history and leaves undone_ as it is.
    if (replaying_) {
        return nullptr;
    }
    if (!open_) {
        open_ = Step{kLooseStepName, place, std::nullopt, {}, {}};
    }
    if (!open_->undoPlace) {
        open_->undoPlace = place;
    }
    if (changesNothing(*open_) && !undone_.empty()) {
        undone_.clear();  // a new change: what was undone can no longer be done again
        changed();
    }
    // Once a step holds a swap, later row changes are covered by swapping back; a second
    // rowsReplacing also gets null, so the swap keeps the rows from before the first replacement.
    return open_->swap ? nullptr : &*open_;
}

void LogHistory::cellWriting(int column, int row, std::string_view before, std::string_view after) {
    Step* step = recording({column, row});
    if (!step) {
        return;
    }
    if (!step->entries.empty()) {
        // Key after key in one cell: one edit from the first text to the last.
        if (auto* last = std::get_if<CellEdit>(&step->entries.back());
            last && last->column == column && last->row == row) {
            // Only the last entry is merged: typing "D" then "DL" into one cell leaves one edit
            // from the old text to "DL", while an edit of another cell in between starts a new
            // entry.
            last->after = after;
            if (last->after == last->before) {
                step->entries.pop_back();  // typed back to what it was
                // Only the loose step reports here: undoing the typing made canUndo() turn false.
                if (changesNothing(*step) && depth_ == 0) {
                    changed();
                }
            }
            return;
        }
    }
    const bool wasEmpty = changesNothing(*step);
    step->entries.emplace_back(CellEdit{column, row, std::string(before), std::string(after)});
    if (wasEmpty && depth_ == 0) {
        changed();  // a loose step can now be undone
    }
}

void LogHistory::rowCountChanging(int before, int after) {
    // The place is the first row that appears or disappears: going from 5 rows to 3 puts the
    // cursor at row 3.
    if (Step* step = recording({0, std::min(before, after)})) {
        step->entries.emplace_back(CountChange{before, after});
    }
}

void LogHistory::rowsInserting(int row, int count) {
    if (Step* step = recording({0, row})) {
        step->entries.emplace_back(RowsInserted{row, count});
    }
}

void LogHistory::rowsRemoving(int row, int count) {
    Step* step = recording({0, row});
    if (!step) {
        return;
    }
    RowsRemoved removed{row, count, {}};
    const QsoRows& rows = log_.rows();
    // This runs while the rows are still in the document, so their cells are copied now; rows past
    // storedRows() hold nothing and are not copied.
    for (int taken = 0; taken < count && row + taken < rows.storedRows(); ++taken) {
        removed.cells.setRow(taken, rows.row(row + taken));
    }
    step->entries.emplace_back(std::move(removed));
}

void LogHistory::rowsReplacing(const QsoRows& rows, int rowCount) {
    if (Step* step = recording({0, 0})) {
        step->swap = Swap{rows, rowCount};
    }
}

void LogHistory::stationChanging(const StationData& before, const StationData& after) {
    if (replaying_ || depth_ == 0) {
        return;  // the fields' own edits
    }
    // Kept beside a swap too: the rows swapped back hold no station data.
    Step& step = *open_;
    // The same rule as in recording(): a begun step's first change drops what was undone.
    if (changesNothing(step) && !undone_.empty()) {
        undone_.clear();
        changed();
    }
    for (Entry& entry : step.entries) {
        if (auto* station = std::get_if<StationChange>(&entry)) {
            *station->after = after;  // one change from the first station to the last
            return;
        }
    }
    // A step with no place yet that changes only the station undoes to column 0, row 0.
    if (!step.undoPlace) {
        step.undoPlace = LogPlace{};
    }
    step.entries.emplace_back(
        StationChange{std::make_unique<StationData>(before), std::make_unique<StationData>(after)});
}

void LogHistory::swapRows(Step& step) {
    // The count is read before the replacement, so the swap ends up holding the rows and count
    // that the opposite direction restores; each call flips it.
    const int rowCount = log_.rowCount();
    step.swap->rows = log_.replaceRows(std::move(step.swap->rows), step.swap->rowCount);
    step.swap->rowCount = rowCount;
}

std::optional<LogPlace> LogHistory::undo() {
    // A begun step is still gathering entries, so nothing is taken back.
    if (depth_ > 0) {
        return std::nullopt;
    }
    seal();
    if (done_.empty()) {
        return std::nullopt;
    }
    Step step = std::move(done_.back());
    done_.pop_back();
    replaying_ = true;
    // Entries recorded before a swap happened before the replacement, so undo swaps back first and
    // then takes the entries back newest first; redo does the same in the opposite order.
    if (step.swap) {
        swapRows(step);
    }
    for (auto entry = step.entries.rbegin(); entry != step.entries.rend(); ++entry) {
        undoEntry(*entry);
    }
    replaying_ = false;
    const LogPlace place = step.undoPlace.value_or(LogPlace{});
    undone_.push_back(std::move(step));
    changed();
    return place;
}

std::optional<LogPlace> LogHistory::redo() {
    if (depth_ > 0 || undone_.empty()) {
        return std::nullopt;
    }
    seal();
    Step step = std::move(undone_.back());
    undone_.pop_back();
    replaying_ = true;
    for (const Entry& entry : step.entries) {
        redoEntry(entry);
    }
    if (step.swap) {
        swapRows(step);
    }
    replaying_ = false;
    const LogPlace place = step.redoPlace.value_or(LogPlace{});
    done_.push_back(std::move(step));
    changed();
    return place;
}

void LogHistory::undoEntry(const Entry& entry) {
    if (const auto* edit = std::get_if<CellEdit>(&entry)) {
        // Each entry is undone with the document's opposite edit: inserted rows are removed, and
        // removed rows are inserted back with the cells kept from them.
        log_.setCell(edit->column, edit->row, edit->before);
    } else if (const auto* count = std::get_if<CountChange>(&entry)) {
        log_.setRowCount(count->before);
    } else if (const auto* inserted = std::get_if<RowsInserted>(&entry)) {
        log_.removeRows(inserted->row, inserted->count);
    } else if (const auto* removed = std::get_if<RowsRemoved>(&entry)) {
        log_.insertRows(removed->row, removed->count, removed->cells);
    } else if (const auto* station = std::get_if<StationChange>(&entry)) {
        log_.setStation(*station->before);
    }
}

void LogHistory::redoEntry(const Entry& entry) {
    if (const auto* edit = std::get_if<CellEdit>(&entry)) {
        log_.setCell(edit->column, edit->row, edit->after);
    } else if (const auto* count = std::get_if<CountChange>(&entry)) {
        log_.setRowCount(count->after);
    } else if (const auto* inserted = std::get_if<RowsInserted>(&entry)) {
        log_.insertRows(inserted->row, inserted->count);
    } else if (const auto* removed = std::get_if<RowsRemoved>(&entry)) {
        log_.removeRows(removed->row, removed->count);
    } else if (const auto* station = std::get_if<StationChange>(&entry)) {
        log_.setStation(*station->after);
    }
}

}  // namespace lumivex
