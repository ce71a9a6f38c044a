#include "GridStore.h"

#include <algorithm>

namespace lumivex {

namespace {
const std::string kEmpty;
}  // namespace

GridStore::GridStore(int columnCount, int fixedColumns)
    : columns_(static_cast<std::size_t>(std::max(columnCount, 1))),
      fixedColumns_(std::clamp(fixedColumns, 0, std::max(columnCount - 1, 0))),
      column_(fixedColumns_) {}

const std::string& GridStore::cell(int column, int row) const {
    if (column < 0 || column >= columnCount() || row < 0) {
        return kEmpty;
    }
    const auto& cells = columns_[static_cast<std::size_t>(column)];
    return static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)]
                                                        : kEmpty;
}

void GridStore::setCell(int column, int row, std::string text) {
    if (column < 0 || column >= columnCount() || row < 0) {
        return;
    }
    auto& cells = columns_[static_cast<std::size_t>(column)];
    if (static_cast<std::size_t>(row) >= cells.size()) {
        if (text.empty()) {
            return;  // reads as empty already
        }
        cells.resize(static_cast<std::size_t>(row) + 1);
    }
    std::string& stored = cells[static_cast<std::size_t>(row)];
    if (column >= fixedColumns_ && stored != text) {
        ++revision_;
    }
    stored = std::move(text);
    if (observer_ && row < rowCount_) {
        if (updateDepth_ > 0) {
            changedWhileUpdating_ = true;
        } else {
            observer_->cellChanged(column, row);
        }
    }
}

void GridStore::setRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) {
        return;
    }
    if (observer_) {
        observer_->rowCountChanging(rowCount_, count);
    }
    rowCount_ = count;
    ++revision_;
    if (observer_) {
        observer_->rowCountChanged();
    }
    if (row_ >= count) {
        setCursor(column_, count - 1);
    }
}

GridStore GridStore::snapshot() const {
    GridStore copy(columnCount(), fixedColumns_);
    copy.rowCount_ = rowCount_;
    copy.revision_ = revision_;
    const auto shown = static_cast<std::size_t>(rowCount_);
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const auto& cells = columns_[column];
        copy.columns_[column].assign(
            cells.begin(),
            cells.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), shown)));
    }
    return copy;
}

void GridStore::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        if (observer_) {
            observer_->cellsChanged();
        }
    }
}

void GridStore::setCursor(int column, int row) {
    column = std::clamp(column, fixedColumns_, columnCount() - 1);
    row = std::clamp(row, 0, rowCount_ - 1);
    if (column == column_ && row == row_) {
        return;
    }
    column_ = column;
    row_ = row;
    if (observer_) {
        observer_->cursorChanged();
    }
}

}  // namespace lumivex
