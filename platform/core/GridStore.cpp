#include "GridStore.h"

#include <algorithm>
#include <atomic>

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
    const Column& blocks = columns_[static_cast<std::size_t>(column)];
    const auto block = static_cast<std::size_t>(row / kBlockRows);
    if (block >= blocks.size() || !blocks[block]) {
        return kEmpty;
    }
    return blocks[block]->cells[static_cast<std::size_t>(row % kBlockRows)];
}

GridStore::Block& GridStore::writableBlock(Column& blocks, std::size_t block) {
    if (block >= blocks.size()) {
        blocks.resize(block + 1);
    }
    std::shared_ptr<Block>& held = blocks[block];
    if (!held) {
        held = std::make_shared<Block>();
    } else if (held.use_count() > 1) {
        held = std::make_shared<Block>(*held);
    } else {
        // A snapshot that let go of the block on another thread has finished reading it.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *held;
}

void GridStore::setCell(int column, int row, std::string text) {
    if (column < 0 || column >= columnCount() || row < 0) {
        return;
    }
    Column& blocks = columns_[static_cast<std::size_t>(column)];
    const auto block = static_cast<std::size_t>(row / kBlockRows);
    if ((block >= blocks.size() || !blocks[block]) && text.empty()) {
        return;  // reads as empty already
    }
    const std::string& current = cell(column, row);
    if (current == text) {
        return;  // nothing to write, and no block to copy for it
    }
    if (column >= fixedColumns_) {
        ++revision_;
    }
    writableBlock(blocks, block).cells[static_cast<std::size_t>(row % kBlockRows)] =
        std::move(text);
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
    const auto fullBlocks = static_cast<std::size_t>(rowCount_ / kBlockRows);
    const auto rowsInLastBlock = static_cast<std::size_t>(rowCount_ % kBlockRows);
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const Column& blocks = columns_[column];
        Column& copied = copy.columns_[column];
        copied.assign(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(
                                                           std::min(blocks.size(), fullBlocks)));
        // The block that holds the last shown row also holds hidden ones: those stay behind.
        if (rowsInLastBlock > 0 && fullBlocks < blocks.size() && blocks[fullBlocks]) {
            auto last = std::make_shared<Block>();
            std::copy_n(blocks[fullBlocks]->cells.begin(), rowsInLastBlock, last->cells.begin());
            copied.resize(fullBlocks);
            copied.push_back(std::move(last));
        }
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
