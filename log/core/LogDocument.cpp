#include "log/core/LogDocument.h"

#include <algorithm>

namespace lumivex {

void LogDocument::setStation(StationData station) {
    if (station == station_) {
        return;
    }
    station_ = std::move(station);
    report({LogChange::Kind::Station});
}

void LogDocument::setCell(int column, int row, std::string_view text) {
    if (row < 0 || column < 0 || column >= QsoRows::kColumns || rows_.cell(column, row) == text) {
        return;
    }
    rows_.setCell(column, row, text);
    if (row >= rowCount_) {
        ++revision_;  // not shown yet: nothing to report
        return;
    }
    report({LogChange::Kind::Cells, column, row, row});
}

void LogDocument::setRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) {
        return;
    }
    const LogChange change =
        count > rowCount_ ? LogChange{LogChange::Kind::RowsInserted, -1, rowCount_, count - 1}
                          : LogChange{LogChange::Kind::RowsRemoved, -1, count, rowCount_ - 1};
    announce(change);
    rowCount_ = count;
    report(change);
}

void LogDocument::insertRows(int row, int count) {
    if (row < 0 || row > rowCount_ || count <= 0) {
        return;
    }
    const LogChange change{LogChange::Kind::RowsInserted, -1, row, row + count - 1};
    announce(change);
    rows_.insertRows(row, count);
    rowCount_ += count;
    report(change);
}

void LogDocument::removeRows(int row, int count) {
    count = std::min(count, rowCount_ - std::max(row, 0));
    if (row < 0 || count <= 0) {
        return;
    }
    if (count == rowCount_) {
        // Every row shown goes (so `row` is 0): one empty row stays, as after "New".
        removeRows(1, count - 1);
        rows_.setRow(0, {});
        report({LogChange::Kind::Cells, -1, 0, 0});
        return;
    }
    const LogChange change{LogChange::Kind::RowsRemoved, -1, row, row + count - 1};
    announce(change);
    rows_.removeRows(row, count);
    rowCount_ -= count;
    report(change);
}

QsoRows LogDocument::replaceRows(QsoRows rows, int rowCount) {
    const LogChange change{LogChange::Kind::Reset};
    announce(change);
    std::swap(rows_, rows);
    rowCount_ = std::max(rowCount, 1);
    report(change);
    return rows;
}

void LogDocument::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        report({LogChange::Kind::Cells, -1, 0, rowCount_ - 1});
    }
}

void LogDocument::addObserver(LogObserver* observer) {
    observers_.push_back(observer);
}

void LogDocument::removeObserver(LogObserver* observer) {
    std::erase(observers_, observer);
}

void LogDocument::announce(const LogChange& change) {
    for (LogObserver* observer : observers_) {
        observer->logChanging(change);
    }
}

void LogDocument::report(const LogChange& change) {
    ++revision_;
    if (change.kind == LogChange::Kind::Cells && updateDepth_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    for (LogObserver* observer : observers_) {
        observer->logChanged(change);
    }
}

}  // namespace lumivex
