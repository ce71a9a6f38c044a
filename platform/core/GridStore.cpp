#include "platform/core/GridStore.h"

#include <algorithm>

#include "platform/core/CellStore.h"

namespace lumivex {

GridStore::GridStore(int columnCount, int fixedColumns)
    : own_(std::make_unique<CellStore>(columnCount)),
      table_(own_.get()),
      columnCount_(std::max(columnCount, 1)),
      fixedColumns_(std::clamp(fixedColumns, 0, std::max(columnCount - 1, 0))),
      column_(fixedColumns_) {
    table_->addObserver(this);
}

GridStore::~GridStore() {
    table_->removeObserver(this);
}

void GridStore::view(CellTable& table) {
    if (&table == table_) {
        return;
    }
    const TableChange reset{TableChange::Kind::Reset};
    if (observer_) {
        observer_->tableChanging(reset);
    }
    table_->removeObserver(this);
    table_ = &table;
    table_->addObserver(this);
    own_.reset();
    row_ = std::min(row_, rowCount() - 1);
    if (observer_) {
        observer_->tableChanged(reset);
    }
}

void GridStore::setColumnCount(int count) {
    columnCount_ = std::max(count, fixedColumns_ + 1);
    setCursor(column_, row_);
}

void GridStore::setCursor(int column, int row) {
    column = std::clamp(column, fixedColumns_, columnCount_ - 1);
    row = std::clamp(row, 0, rowCount() - 1);
    if (column == column_ && row == row_) {
        return;
    }
    column_ = column;
    row_ = row;
    if (observer_) {
        observer_->cursorChanged();
    }
}

void GridStore::tableChanging(const TableChange& change) {
    if (observer_) {
        observer_->tableChanging(change);
    }
}

void GridStore::tableChanged(const TableChange& change) {
    // The cursor keeps its place where rows come (so rows inserted at it take it), follows its
    // row where rows above it go, and moves to the first row after the ones removed with its
    // own (the new last row when none is left after them).
    int row = row_;
    if (change.kind == TableChange::Kind::RowsRemoved && change.first <= row_) {
        row = row_ > change.last ? row_ - change.count() : std::max(change.first, 0);
    }
    row = std::clamp(row, 0, rowCount() - 1);
    if (observer_) {
        observer_->tableChanged(change);
    }
    if (row != row_) {
        row_ = row;
        if (observer_) {
            observer_->cursorChanged();
        }
    }
}

}  // namespace lumivex
