#include "platform/core/ObservedTable.h"

#include <algorithm>

namespace lumivex {

TableChange ObservedTable::RowCountChange(int oldCount, int newCount) {
    return newCount > oldCount
               ? TableChange{TableChange::Kind::RowsInserted, -1, oldCount, newCount - 1}
               : TableChange{TableChange::Kind::RowsRemoved, -1, newCount, oldCount - 1};
}

void ObservedTable::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        report({TableChange::Kind::Cells, -1, 0, rowCount() - 1});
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
        changedWhileUpdating_ = true;
        return;
    }
    const std::vector<TableObserver*> observers = observers_;
    for (TableObserver* observer : observers) {
        observer->tableChanged(change);
    }
}

}  // namespace lumivex
