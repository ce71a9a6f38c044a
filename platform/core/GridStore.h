// What a string grid shows, without any widget: the cells and rows of a cell table, a fixed
// heading column or more, and the cursor.
//
// A grid holds a table of its own until it is given another one to view (a log document), and
// then keeps no cell of its own. Reading a cell gives a copy, which stays valid whatever is
// written next.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/CellTable.h"

namespace lumivex {

class GridObserver {
  public:
    virtual ~GridObserver() = default;
    // Before and after a change of the table the grid views.
    virtual void tableChanging(const TableChange& change) = 0;
    virtual void tableChanged(const TableChange& change) = 0;
    virtual void cursorChanged() = 0;
};

class GridStore : private TableObserver {
  public:
    GridStore(int columnCount, int fixedColumns);
    ~GridStore() override;
    GridStore(const GridStore&) = delete;
    GridStore& operator=(const GridStore&) = delete;

    // Views `table` from now on, which must outlive the grid or be replaced before it goes; the
    // grid's own cells are dropped. The cursor keeps its place within the table's rows.
    void view(CellTable& table);
    CellTable& table() { return *table_; }
    const CellTable& table() const { return *table_; }

    int columnCount() const { return columnCount_; }
    int fixedColumns() const { return fixedColumns_; }
    // The columns shown, the first ones of the table (at least one more than the fixed ones);
    // a cursor beyond them moves to the last one.
    void setColumnCount(int count);

    std::string cell(int column, int row) const { return std::string(table_->cell(column, row)); }
    // Writing the text that a cell holds already does nothing and tells the observer nothing.
    void setCell(int column, int row, std::string_view text) { table_->setCell(column, row, text); }

    int rowCount() const { return table_->rowCount(); }
    // Counts below 1 count as 1. When the count drops below the current row, the cursor moves
    // to the new last row in the same column.
    void setRowCount(int count) { table_->setRowCount(count); }

    int column() const { return column_; }
    int row() const { return row_; }
    // Moves the cursor; positions outside the grid's non-fixed cells are clamped into it.
    void setCursor(int column, int row);

    void setObserver(GridObserver* observer) { observer_ = observer; }

    std::uint64_t revision() const { return table_->revision(); }

    // Between these, writes of cells are reported once, at the end, instead of one by one;
    // used where many cells change at once. Calls nest.
    void beginUpdate() { table_->beginUpdate(); }
    void endUpdate() { table_->endUpdate(); }

  private:
    void tableChanging(const TableChange& change) override;
    void tableChanged(const TableChange& change) override;

    std::unique_ptr<CellTable> own_;
    CellTable* table_;
    int columnCount_;
    int fixedColumns_;
    int column_;
    int row_ = 0;
    GridObserver* observer_ = nullptr;
};

}  // namespace lumivex
