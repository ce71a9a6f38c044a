/*
 * Keeps each column's cells in its own vector, grown only as far as the highest row written, so
 * stored rows and shown rows are independent.
 */
#include "platform/core/CellStore.h"

#include <algorithm>

namespace lumivex {

CellStore::CellStore(int columnCount)
    : columns_(static_cast<std::size_t>(std::max(columnCount, 1))) {}

std::string_view CellStore::cell(int column, int row) const {
    if (column < 0 || column >= columnCount() || row < 0) {
        return {};
    }
    const auto& cells = columns_[static_cast<std::size_t>(column)];
    return static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)]
                                                        : std::string_view();
}

void CellStore::setCell(int column, int row, std::string_view text) {
    // Reading through cell() makes a write of unchanged text a no-op, even empty text to an
    // unwritten cell.
    if (column < 0 || column >= columnCount() || row < 0 || cell(column, row) == text) {
        return;
    }
    auto& cells = columns_[static_cast<std::size_t>(column)];
    // Writing row 5 into a column holding 2 cells resizes it to 6, with empty cells between.
    if (static_cast<std::size_t>(row) >= cells.size()) {
        cells.resize(static_cast<std::size_t>(row) + 1);
    }
    cells[static_cast<std::size_t>(row)] = text;
    touch();
    // A write beyond the shown rows is kept and touched, but not reported.
    if (row < rowCount_) {
        report({TableChange::Kind::Cells, column, row, row});
    }
}

void CellStore::setRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) {
        return;
    }
    // Observers are told before rowCount_ changes, so a view still sees the old rows, and again
    // after it.
    const TableChange change = RowCountChange(rowCount_, count);
    announce(change);
    rowCount_ = count;
    touch();
    report(change);
}

}  // namespace lumivex
