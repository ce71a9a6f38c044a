// One contest log: the station data and the QSO rows, held once, outside any window.
//
// The window's grid shows `rowCount()` rows of the document; the cells themselves live in the
// rows store independently of that count, so a cell written beyond the last row shown keeps its
// text until the count grows to show it. Every change is reported to the observers: a change of
// the rows shown is announced before it happens (a view must know the old count) and reported
// after it; a change of cells or station data only after it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "log/core/QsoRows.h"
#include "log/core/StationData.h"

namespace lumivex {

struct LogChange {
    enum class Kind {
        Station,       // the station data
        Cells,         // cells of rows first..last (inclusive) of `column`, or of every column (-1)
        RowsInserted,  // rows first..last are new; later rows moved down
        RowsRemoved,   // rows first..last are gone; later rows moved up
        Reset,         // everything may have changed
    };
    Kind kind = Kind::Reset;
    int column = -1;
    int first = 0;
    int last = -1;
};

class LogObserver {
  public:
    virtual ~LogObserver() = default;
    // Before rows are inserted or removed, or before a reset.
    virtual void logChanging(const LogChange&) {}
    virtual void logChanged(const LogChange& change) = 0;
};

class LogDocument {
  public:
    const StationData& station() const { return station_; }
    void setStation(StationData station);

    const QsoRows& rows() const { return rows_; }
    std::string_view cell(int column, int row) const { return rows_.cell(column, row); }
    void setCell(int column, int row, std::string_view text);

    // The rows shown: at least 1. Lowering it hides rows without forgetting their cells.
    int rowCount() const { return rowCount_; }
    void setRowCount(int count);

    // Empty rows at `row` (at most rowCount()); the rows shown grow by `count`.
    void insertRows(int row, int count);
    // Removes rows from `row` on, within the rows shown; never fewer than one row is shown.
    void removeRows(int row, int count);

    // Replaces every row at once (a load, "New", an undo); returns the rows it replaced.
    QsoRows replaceRows(QsoRows rows, int rowCount);

    // Counts every change; equal revisions mean an unchanged log.
    std::uint64_t revision() const { return revision_; }

    // Cell writes between these are reported once, as a change of every cell, at the end.
    void beginUpdate() { ++updateDepth_; }
    void endUpdate();

    void addObserver(LogObserver* observer);
    void removeObserver(LogObserver* observer);

  private:
    void announce(const LogChange& change);
    void report(const LogChange& change);

    StationData station_;
    QsoRows rows_;
    int rowCount_ = 1;
    std::uint64_t revision_ = 0;
    int updateDepth_ = 0;
    bool changedWhileUpdating_ = false;
    std::vector<LogObserver*> observers_;
};

// Holds a bulk update of a document for as long as it lives.
class LogUpdate {
  public:
    explicit LogUpdate(LogDocument& log) : log_(log) { log_.beginUpdate(); }
    ~LogUpdate() { log_.endUpdate(); }
    LogUpdate(const LogUpdate&) = delete;
    LogUpdate& operator=(const LogUpdate&) = delete;

  private:
    LogDocument& log_;
};

}  // namespace lumivex
