// Cells, row count and cursor of a string grid, without any widget.
//
// Cells are stored by (column, row) independently of the row count: a cell written beyond the
// last row keeps its text until the row count grows to show it, and lowering the row count
// hides rows without forgetting their cells. A cell never written reads as the empty text.
//
// Cells are kept in blocks of rows that copies of the store share until one side writes into a
// block, so that a copy of a large grid is quick and another thread may read it while this
// one goes on writing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumivex {

class GridObserver {
  public:
    virtual ~GridObserver() = default;
    virtual void cellChanged(int column, int row) = 0;
    // Every cell may have changed (the end of a bulk update).
    virtual void cellsChanged() = 0;
    // Called before and after the row count changes.
    virtual void rowCountChanging(int oldCount, int newCount) = 0;
    virtual void rowCountChanged() = 0;
    virtual void cursorChanged() = 0;
};

class GridStore {
  public:
    GridStore(int columnCount, int fixedColumns);

    int columnCount() const { return static_cast<int>(columns_.size()); }
    int fixedColumns() const { return fixedColumns_; }

    const std::string& cell(int column, int row) const;
    // Writing the text that a cell holds already does nothing and tells the observer nothing.
    void setCell(int column, int row, std::string text);

    int rowCount() const { return rowCount_; }
    // Counts below 1 count as 1. When the count drops below the current row, the cursor moves
    // to the new last row in the same column.
    void setRowCount(int count);

    int column() const { return column_; }
    int row() const { return row_; }
    // Moves the cursor; positions outside the grid's non-fixed cells are clamped into it.
    void setCursor(int column, int row);

    void setObserver(GridObserver* observer) { observer_ = observer; }

    // Grows with every change of the text of a cell outside the fixed columns, in any row, and
    // with every change of the row count; writing a cell's own text again changes nothing.
    std::uint64_t revision() const { return revision_; }

    // The cells of the rows shown and the row count, with no observer and the cursor at its
    // start: a copy that another thread may read while this grid goes on changing. It takes
    // time in proportion to the row count divided by the rows of a block, not to the cells.
    GridStore snapshot() const;

    // Between these, writes of cells are reported once, at the end, instead of one by one;
    // used where many cells change at once. Calls nest.
    void beginUpdate() { ++updateDepth_; }
    void endUpdate();

  private:
    static constexpr int kBlockRows = 1024;
    struct Block {
        std::array<std::string, kBlockRows> cells;
    };
    // One column: its blocks in row order; a missing block reads as empty cells.
    using Column = std::vector<std::shared_ptr<Block>>;

    // The block of `row` in `column`, ready to be written: created when missing, copied when a
    // snapshot shares it.
    Block& writableBlock(Column& column, std::size_t block);

    std::vector<Column> columns_;
    int fixedColumns_;
    int rowCount_ = 1;
    int column_;
    int row_ = 0;
    GridObserver* observer_ = nullptr;
    int updateDepth_ = 0;
    bool changedWhileUpdating_ = false;
    std::uint64_t revision_ = 0;
};

// Holds a bulk update of a grid for as long as it lives.
class GridUpdate {
  public:
    explicit GridUpdate(GridStore& grid) : grid_(grid) { grid_.beginUpdate(); }
    ~GridUpdate() { grid_.endUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

  private:
    GridStore& grid_;
};

}  // namespace lumivex
