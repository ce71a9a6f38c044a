/*
 * Carries out each edit of the log document in one order: the recorder is told first, while the
 * old cells can still be read, then a change of the rows shown is announced, the store or station
 * is changed, touch() is called and the change is reported. Writes of the "#" column skip the
 * recorder and touch(). The free functions below are the shared rules for a written QSO, a started
 * row and a QSO's date.
 */
#include "log/core/LogDocument.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace lumivex {

void LogDocument::setStation(StationData station) {
    if (station == station_) {
        return;
    }
    if (recorder_) {
        recorder_->stationChanging(station_, station);
    }
    station_ = std::move(station);
    touch();
    report({LogChange::Kind::Station});
}

void LogDocument::setCell(int column, int row, std::string_view text) {
    // Rows past rowCount_ pass this check: their text is stored and kept, but the report below is
    // given only for rows shown.
    if (row < 0 || column < 0 || column >= QsoRows::kColumns || rows_.cell(column, row) == text) {
        return;
    }
    if (recorder_ && column != QsoColumn::RowNumber) {
        recorder_->cellWriting(column, row, rows_.cell(column, row), text);
    }
    rows_.setCell(column, row, text);
    if (column != QsoColumn::RowNumber) {
        touch();
    }
    if (row < rowCount_) {
        report({LogChange::Kind::Cells, column, row, row});
    }
}

void LogDocument::setRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) {
        return;
    }
    // Built from the old count before rowCount_ is overwritten, so observers get the same change
    // when it is announced and when it is reported.
    const LogChange change = RowCountChange(rowCount_, count);
    if (recorder_) {
        recorder_->rowCountChanging(rowCount_, count);
    }
    announce(change);
    rowCount_ = count;
    touch();
    report(change);
}

void LogDocument::insertRows(int row, int count) {
    insertRows(row, count, QsoRows());
}

void LogDocument::insertRows(int row, int count, const QsoRows& cells) {
    if (row < 0 || row > rowCount_ || count <= 0) {
        return;
    }
    if (recorder_) {
        recorder_->rowsInserting(row, count);
    }
    const LogChange change{LogChange::Kind::RowsInserted, -1, row, row + count - 1};
    announce(change);
    rows_.insertRows(row, count);
    // Copies no more rows than `cells` holds: inserting 3 rows at 2 from a `cells` with 2 stored
    // rows fills rows 2 and 3 and leaves row 4 empty.
    for (int taken = 0; taken < std::min(count, cells.storedRows()); ++taken) {
        rows_.setRow(row + taken, cells.row(taken));
    }
    rowCount_ += count;
    touch();
    report(change);
}

void LogDocument::removeRows(int row, int count) {
    // Clamps to the rows shown from `row` on: with 5 rows shown, removeRows(3, 10) removes 2; a
    // negative row is rejected only after this.
    count = std::min(count, rowCount_ - std::max(row, 0));
    if (row < 0 || count <= 0) {
        return;
    }
    if (count == rowCount_) {
        // Every row shown goes (so `row` is 0): one empty row stays, as after "New".
        removeRows(1, count - 1);
        // setRow tells the recorder nothing, so each non-empty cell of row 0 is told here before
        // it is emptied.
        for (int column = 0; recorder_ && column < QsoRows::kColumns; ++column) {
            if (!rows_.cell(column, 0).empty()) {
                recorder_->cellWriting(column, 0, rows_.cell(column, 0), {});
            }
        }
        rows_.setRow(0, {});
        touch();
        report({LogChange::Kind::Cells, -1, 0, 0});
        return;
    }
    if (recorder_) {
        recorder_->rowsRemoving(row, count);
    }
    const LogChange change{LogChange::Kind::RowsRemoved, -1, row, row + count - 1};
    announce(change);
    rows_.removeRows(row, count);
    rowCount_ -= count;
    touch();
    report(change);
}

void LogDocument::numberRows(
    const std::function<std::optional<std::string_view>(int row)>& numberOf) {
    if (std::optional<QsoRows> numbered = numberedRows(numberOf)) {
        takeNumberedRows(std::move(*numbered));
    }
}

std::optional<QsoRows> LogDocument::numberedRows(
    const std::function<std::optional<std::string_view>(int row)>& numberOf) const {
    bool changes = false;
    // Stops at the first row whose text would differ; a row for which numberOf gives nothing never
    // counts as a change.
    for (int row = 0; row < rowCount_ && !changes; ++row) {
        const auto text = numberOf(row);
        changes = text && *text != rows_.cell(QsoColumn::RowNumber, row);
    }
    if (!changes) {
        return std::nullopt;
    }
    return rows_.withColumn(QsoColumn::RowNumber, rowCount_, numberOf);
}

void LogDocument::takeNumberedRows(QsoRows rows) {
    // No recorder call and no touch(), so the undo history and the revision stay as they are.
    rows_ = std::move(rows);
    report({LogChange::Kind::Cells, QsoColumn::RowNumber, 0, rowCount_ - 1});
}

QsoRows LogDocument::clearShownRows() {
    QsoRows kept;
    // Only rows past the ones shown are copied, at the same indices, so rows 0 to rowCount_-1 come
    // back empty: with 3 rows shown and 5 stored, rows 3 and 4 keep their cells.
    for (int row = rowCount_; row < rows_.storedRows(); ++row) {
        kept.setRow(row, rows_.row(row));
    }
    return replaceRows(std::move(kept), 1);
}

QsoRows LogDocument::replaceRows(QsoRows rows, int rowCount) {
    if (recorder_) {
        recorder_->rowsReplacing(rows_, rowCount_);
    }
    const LogChange change{LogChange::Kind::Reset};
    announce(change);
    // After the swap `rows` holds the replaced rows, which the caller gets back.
    std::swap(rows_, rows);
    rowCount_ = std::max(rowCount, 1);
    touch();
    report(change);
    return rows;
}

bool IsWrittenRow(std::string_view frequency, std::string_view call) {
    return !IsBlank(frequency) && !IsBlank(call);
}

std::string_view QsoDate(const StationData& station, const QsoRows::Row& cells) {
    const std::string_view own = cells[QsoColumn::Date];
    // Only an empty cell falls back to the log's date; a cell of blanks is returned as it is.
    return own.empty() ? std::string_view(station.date) : own;
}

std::string_view QsoDate(const StationData& station, const QsoRows& rows, int row) {
    const std::string_view own = rows.cell(QsoColumn::Date, row);
    return own.empty() ? std::string_view(station.date) : own;
}

bool IsPreStartedRow(const QsoRows::Row& cells) {
    if (cells[QsoColumn::Frequency].empty()) {
        return false;
    }
    // The loop starts after Frequency, so the "#" column is never looked at.
    for (int column = QsoColumn::Frequency + 1; column < QsoRows::kColumns; ++column) {
        if (!IsBlank(cells[static_cast<std::size_t>(column)])) {
            return false;
        }
    }
    return true;
}

}  // namespace lumivex
