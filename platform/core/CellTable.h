// A table of text cells that views show and change: the cells, the rows shown, and a report
// of every change to whoever watches.
//
// Cells are stored by (column, row) independently of the rows shown: a cell written beyond the
// last row shown keeps its text until the count grows to show it, and lowering the count hides
// rows without forgetting their cells. A cell never written reads as the empty text.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumivex {

struct TableChange {
    enum class Kind {
        Station,       // data the table's owner holds beside the cells (a log's station data)
        Cells,         // cells of rows first..last (inclusive) of `column`, or of every column (-1)
        RowsInserted,  // rows first..last are new; later rows moved down
        RowsRemoved,   // rows first..last are gone; later rows moved up
        Reset,         // everything may have changed
    };
    Kind kind = Kind::Reset;
    int column = -1;
    int first = 0;
    int last = -1;

    int count() const { return last - first + 1; }
    friend bool operator==(const TableChange&, const TableChange&) = default;
};

class TableObserver {
  public:
    virtual ~TableObserver() = default;
    // Before rows are inserted or removed, or before a reset: a view must know the old rows.
    virtual void tableChanging(const TableChange&) {}
    // After every change; cells written during a bulk update are reported once, at its end.
    virtual void tableChanged(const TableChange& change) = 0;
};

class CellTable {
  public:
    virtual ~CellTable() = default;

    virtual int columnCount() const = 0;
    // The view stays valid until the next change of the table.
    virtual std::string_view cell(int column, int row) const = 0;
    // Writing the text that a cell holds already changes nothing and reports nothing.
    virtual void setCell(int column, int row, std::string_view text) = 0;

    // The rows shown: at least 1.
    virtual int rowCount() const = 0;
    virtual void setRowCount(int count) = 0;

    // Grows with every change of what the table holds; equal revisions mean no change.
    virtual std::uint64_t revision() const = 0;

    // Cell writes between these are reported once, at the end, as one change of the rows and
    // columns written (of every row shown when rows came or went in between).
    // Calls nest.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    virtual void addObserver(TableObserver* observer) = 0;
    virtual void removeObserver(TableObserver* observer) = 0;
};

// Holds a bulk update of a table for as long as it lives.
class TableUpdate {
  public:
    explicit TableUpdate(CellTable& table) : table_(table) { table_.beginUpdate(); }
    ~TableUpdate() { table_.endUpdate(); }
    TableUpdate(const TableUpdate&) = delete;
    TableUpdate& operator=(const TableUpdate&) = delete;

  private:
    CellTable& table_;
};

}  // namespace lumivex
