// One contest log: the station data and the QSO rows, held once, outside any window.
//
// The document is the cell table that the window's grid views: `rowCount()` rows of it are
// shown, and the cells live in the rows store independently of that count, so a cell written
// beyond the last row shown keeps its text until the count grows to show it. Every change is
// reported to the observers: a change of the rows shown is announced before it happens (a view
// must know the old count) and reported after it; a change of cells or station data only after
// it. The "#" column is display only: writing it is shown but does not count as a change of
// the log (the revision stays).
#pragma once

#include <string_view>

#include "log/core/QsoRows.h"
#include "log/core/StationData.h"
#include "platform/core/ObservedTable.h"

namespace lumivex {

using LogChange = TableChange;
using LogObserver = TableObserver;

// Told of every change of the rows before it happens, while the old cells can still be read,
// so that the change can be undone. Writes of the "#" column are no change of the log and are
// not told.
class LogRecorder {
  public:
    virtual ~LogRecorder() = default;
    virtual void cellWriting(int column, int row, std::string_view before,
                             std::string_view after) = 0;
    virtual void rowCountChanging(int before, int after) = 0;
    virtual void rowsInserting(int row, int count) = 0;
    // The rows are still in the document.
    virtual void rowsRemoving(int row, int count) = 0;
    // All rows are about to be replaced; `rows` are the ones replaced.
    virtual void rowsReplacing(const QsoRows& rows, int rowCount) = 0;
    virtual void stationChanging(const StationData& before, const StationData& after) = 0;
};

class LogDocument : public ObservedTable {
  public:
    LogDocument() = default;

    const StationData& station() const { return station_; }
    void setStation(StationData station);

    const QsoRows& rows() const { return rows_; }
    // Whether any QSO has a date of its own (QsoColumn::Date).
    bool hasOwnDates() const { return rows_.datedRows() > 0; }

    int columnCount() const override { return QsoRows::kColumns; }
    std::string_view cell(int column, int row) const override { return rows_.cell(column, row); }
    void setCell(int column, int row, std::string_view text) override;

    // The rows shown: at least 1. Lowering it hides rows without forgetting their cells.
    int rowCount() const override { return rowCount_; }
    void setRowCount(int count) override;

    // Empty rows at `row` (at most rowCount()); the rows shown grow by `count`.
    void insertRows(int row, int count);
    // The same, the new rows holding rows 0 to count-1 of `cells` (rows taken out before).
    void insertRows(int row, int count, const QsoRows& cells);
    // Removes rows from `row` on, within the rows shown; never fewer than one row is shown.
    void removeRows(int row, int count);

    // Writes the "#" column of the rows shown in one pass: `numberOf(row)` gives a row's text,
    // or nothing to keep it. Display only: recorded nowhere, and the revision stays.
    void numberRows(const std::function<std::optional<std::string_view>(int row)>& numberOf);
    // The rows as numberRows would make them, or nothing when it would change nothing; the
    // document is left as it is, so another thread may make them while this one reads it.
    std::optional<QsoRows> numberedRows(
        const std::function<std::optional<std::string_view>(int row)>& numberOf) const;
    // Takes rows that numberedRows made, as numberRows does, while nothing has changed since.
    void takeNumberedRows(QsoRows rows);

    // Empties every cell of the rows shown and shows one row, as "New" does; rows beyond the
    // ones shown keep their cells. Returns the rows it replaced.
    QsoRows clearShownRows();

    // Replaces every row at once (a load, "New", an undo); returns the rows it replaced.
    QsoRows replaceRows(QsoRows rows, int rowCount);

    // The one recorder told of every change of the rows (an undo history), or none.
    void setRecorder(LogRecorder* recorder) { recorder_ = recorder; }

  private:
    StationData station_;
    QsoRows rows_;
    int rowCount_ = 1;
    LogRecorder* recorder_ = nullptr;
};

// What makes a row a QSO, for every part that counts, writes or checks QSOs: the Cabrillo log
// writes a row, and the score, the check, ADIF and the QSO count take it, when it has a
// frequency and a worked callsign (blanks alone count as none).
bool IsWrittenRow(std::string_view frequency, std::string_view call);
inline bool IsWrittenRow(const QsoRows::Row& cells) {
    return IsWrittenRow(cells[QsoColumn::Frequency], cells[QsoColumn::Call]);
}
inline bool IsWrittenRow(const QsoRows& rows, int row) {
    return IsWrittenRow(rows.cell(QsoColumn::Frequency, row), rows.cell(QsoColumn::Call, row));
}
inline bool IsWrittenRow(const LogDocument& log, int row) {
    return IsWrittenRow(log.rows(), row);
}

// Whether a row was only started: it holds a frequency (blanks count) and nothing else but its
// "#" (blanks count as nothing there), as the Enter walk leaves the row below the last QSO. Such
// a row is no QSO (it has no call, see IsWrittenRow): the logging window writes its next QSO
// into it.
bool IsPreStartedRow(const QsoRows::Row& cells);
inline bool IsPreStartedRow(const QsoRows& rows, int row) {
    return IsPreStartedRow(rows.row(row));
}

// The date of a QSO, the one rule that every writer and check reads it by: the QSO's own date
// (QsoColumn::Date) where it has one, else the log's. Nothing guesses a date from the times:
// a QSO typed past midnight was given the next day as its own date when it was typed, and a
// file's dates are kept as it gives them.
std::string_view QsoDate(const StationData& station, const QsoRows::Row& cells);
std::string_view QsoDate(const StationData& station, const QsoRows& rows, int row);

// Holds a bulk update of a document for as long as it lives.
using LogUpdate = TableUpdate;

}  // namespace lumivex
