#include "platform/core/ObservedTable.h"

#include <algorithm>
#include <limits>

namespace lumivex {

TableChange ObservedTable::RowCountChange(int oldCount, int newCount) {
    return newCount > oldCount
               ? TableChange{TableChange::Kind::RowsInserted, -1, oldCount, newCount - 1}
               : TableChange{TableChange::Kind::RowsRemoved, -1, newCount, oldCount - 1};
}

void ObservedTable::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pending_.first <= pending_.last) {
        TableChange change = pending_;
        pending_ = {TableChange::Kind::Cells, -1, 0, -1};
        // Rows written and then hidden again by a smaller row count are not shown.
        change.last = std::min(change.last, rowCount() - 1);
        if (change.first <= change.last) {
            report(change);
        }
    }
}

void ObservedTable::addObserver(TableObserver* observer) {
    observers_.push_back(observer);
}

void ObservedTable::removeObserver(TableObserver* observer) {
    std::erase(observers_, observer);
}

void ObservedTable::announce(const TableChange& change) {
    // An observer may stop watching while it is told.
    const std::vector<TableObserver*> observers = observers_;
    for (TableObserver* observer : observers) {
        observer->tableChanging(change);
    }
}

void ObservedTable::report(const TableChange& change) {
    if (change.kind == TableChange::Kind::Cells && updateDepth_ > 0) {
        // Reported once at the end, as one range that holds every cell written.
        if (pending_.first > pending_.last) {
            pending_ = change;
        } else {
            pending_.column = pending_.column == change.column ? change.column : -1;
            pending_.first = std::min(pending_.first, change.first);
            pending_.last = std::max(pending_.last, change.last);
        }
        return;
    }
    if (updateDepth_ > 0 && pending_.first <= pending_.last) {
        // Rows came or went under the cells written so far: their range no longer holds.
        pending_ = {TableChange::Kind::Cells, -1, 0, std::numeric_limits<int>::max()};
    }
    const std::vector<TableObserver*> observers = observers_;
    for (TableObserver* observer : observers) {
        observer->tableChanged(change);
    }
}

}  // namespace lumivex
