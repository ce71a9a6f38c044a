// The observer list and bulk updates that every cell table shares; the tables themselves only
// store cells and say what changed.
#pragma once

#include <vector>

#include "platform/core/CellTable.h"

namespace lumivex {

class ObservedTable : public CellTable {
  public:
    std::uint64_t revision() const override { return revision_; }
    void beginUpdate() override { ++updateDepth_; }
    void endUpdate() override;
    void addObserver(TableObserver* observer) override;
    void removeObserver(TableObserver* observer) override;

  protected:
    ObservedTable() = default;
    // Observers are not copied with a table.
    ObservedTable(const ObservedTable&) {}
    ObservedTable& operator=(const ObservedTable&) { return *this; }

    // The change that a new count of rows shown makes: rows added at the end or taken from it.
    static TableChange RowCountChange(int oldCount, int newCount);

    // Counts a change of what the table holds.
    void touch() { ++revision_; }
    // Tells the observers before rows change; the table changes them between this and report.
    void announce(const TableChange& change);
    // Tells the observers after a change; cell changes wait for the end of a bulk update.
    void report(const TableChange& change);

  private:
    std::vector<TableObserver*> observers_;
    std::uint64_t revision_ = 0;
    int updateDepth_ = 0;
    // The cells written during a bulk update: rows first..last of one column, or of every
    // column (-1); no row when nothing was written.
    TableChange pending_{TableChange::Kind::Cells, -1, 0, -1};
};

}  // namespace lumivex
