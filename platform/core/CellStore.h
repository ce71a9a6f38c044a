// A cell table that holds its cells itself: the store of a grid that views no other table.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ObservedTable.h"

namespace lumivex {

class CellStore : public ObservedTable {
  public:
    explicit CellStore(int columnCount);

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    std::string_view cell(int column, int row) const override;
    void setCell(int column, int row, std::string_view text) override;
    int rowCount() const override { return rowCount_; }
    void setRowCount(int count) override;

  private:
    // Each column's cells from row 0 to its last written one.
    std::vector<std::vector<std::string>> columns_;
    int rowCount_ = 1;
};

}  // namespace lumivex
