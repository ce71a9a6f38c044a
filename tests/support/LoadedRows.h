// Loaded rows written as a table of cells, and shown as one in a failed comparison.
#pragma once

#include <ostream>
#include <vector>

#include "cabrillo/core/CabrilloReader.h"

namespace lumivex {

// Columns 1 to 9 of rows 0, 1, ... as a load holds them.
inline LoadedRows RowsOf(const std::vector<QsoCells>& table) {
    LoadedRows rows;
    rows.count = static_cast<int>(table.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
        QsoRows::Row cells;
        for (std::size_t cell = 0; cell < table[row].size(); ++cell) {
            cells[cell + 1] = table[row][cell];
        }
        rows.cells.setRow(static_cast<int>(row), cells);
    }
    return rows;
}

inline void PrintTo(const LoadedRows& rows, std::ostream* out) {
    *out << rows.count << " rows {";
    for (int row = 0; row < rows.count; ++row) {
        *out << (row == 0 ? "" : ",") << " {";
        for (int column = 1; column < QsoRows::kColumns; ++column) {
            *out << (column == 1 ? "\"" : ", \"") << rows.cells.cell(column, row) << "\"";
        }
        *out << "}";
    }
    *out << " }";
}

}  // namespace lumivex
