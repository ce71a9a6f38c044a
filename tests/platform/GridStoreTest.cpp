#include <gtest/gtest.h>

#include <string>

#include "platform/core/GridStore.h"

namespace lumivex {
namespace {

TEST(GridStore, CellsLiveIndependentlyOfTheRowCount) {
    GridStore grid(10, 1);
    EXPECT_EQ(grid.rowCount(), 1);
    grid.setCell(0, 4, "5");
    EXPECT_EQ(grid.cell(0, 4), "5");  // stored beyond the last row
    EXPECT_EQ(grid.cell(3, 99), "");  // never written
    grid.setRowCount(6);
    grid.setCell(2, 5, "1405");
    grid.setRowCount(2);
    EXPECT_EQ(grid.cell(2, 5), "1405");  // hidden, not forgotten
    grid.setRowCount(0);
    EXPECT_EQ(grid.rowCount(), 1);
}

TEST(GridStore, CursorFollowsAShrinkingGridAndStaysOffTheFixedColumn) {
    GridStore grid(10, 1);
    EXPECT_EQ(grid.column(), 1);
    grid.setRowCount(12);
    grid.setCursor(6, 11);
    grid.setRowCount(1);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.column(), 6);
    grid.setCursor(0, 5);
    EXPECT_EQ(grid.column(), 1);
    EXPECT_EQ(grid.row(), 0);
}

TEST(GridStore, RevisionCountsChangesOfTheEditableCellsAndTheRowCount) {
    GridStore grid(10, 1);
    auto revision = grid.revision();
    const auto changes = [&grid, &revision] {
        const bool changed = grid.revision() != revision;
        revision = grid.revision();
        return changed;
    };
    grid.setCell(6, 0, "OH1AA");
    EXPECT_TRUE(changes());
    grid.setCell(6, 0, "OH1AA");
    EXPECT_FALSE(changes()) << "the same text again";
    grid.setCell(0, 0, "0");
    EXPECT_FALSE(changes()) << "the fixed column";
    grid.setCell(2, 40, "1805");
    EXPECT_TRUE(changes()) << "a row not shown yet";
    grid.setCell(2, 41, "");
    EXPECT_FALSE(changes()) << "an empty cell beyond the stored ones";
    grid.setRowCount(3);
    EXPECT_TRUE(changes());
    grid.setRowCount(3);
    EXPECT_FALSE(changes());
}

TEST(GridStore, SnapshotHoldsTheShownRowsAndStaysAsItWas) {
    GridStore grid(10, 1);
    grid.setRowCount(2);
    grid.setCell(6, 0, "OH1AA");
    grid.setCell(6, 1, "OH2BB");
    grid.setCell(6, 2, "HIDDEN");
    grid.setCursor(6, 1);

    const GridStore copy = grid.snapshot();
    grid.setCell(6, 0, "CHANGED");
    grid.setRowCount(3);

    EXPECT_EQ(copy.rowCount(), 2);
    EXPECT_EQ(copy.cell(6, 0), "OH1AA");
    EXPECT_EQ(copy.cell(6, 1), "OH2BB");
    EXPECT_EQ(copy.cell(6, 2), "") << "a row not shown is not copied";
    EXPECT_EQ(copy.row(), 0);
    EXPECT_EQ(copy.column(), 1);
}

// Copies share the cells in blocks of rows until one side writes: writes stay on their side,
// across block borders, for a snapshot as for a plain copy.
TEST(GridStore, CopiesShareNoWrites) {
    GridStore grid(10, 1);
    grid.setRowCount(1500);
    for (const int row : {0, 1023, 1024, 1499, 1500, 5000}) {
        grid.setCell(6, row, "R" + std::to_string(row));
    }
    const GridStore snapshot = grid.snapshot();
    GridStore copy = grid;
    copy.setCell(6, 1023, "COPY");
    grid.setCell(6, 1024, "GRID");
    grid.setCell(3, 1499, "599");

    EXPECT_EQ(snapshot.cell(6, 1023), "R1023");
    EXPECT_EQ(snapshot.cell(6, 1024), "R1024");
    EXPECT_EQ(snapshot.cell(3, 1499), "");
    EXPECT_EQ(snapshot.cell(6, 1499), "R1499");
    EXPECT_EQ(snapshot.cell(6, 1500), "") << "hidden, in the same block as the last shown row";
    EXPECT_EQ(snapshot.cell(6, 5000), "");
    EXPECT_EQ(copy.cell(6, 1023), "COPY");
    EXPECT_EQ(copy.cell(6, 1024), "R1024");
    EXPECT_EQ(copy.cell(6, 5000), "R5000");
    EXPECT_EQ(grid.cell(6, 1023), "R1023");
    EXPECT_EQ(grid.cell(6, 1024), "GRID");
    EXPECT_EQ(grid.cell(6, 1500), "R1500");
}

}  // namespace
}  // namespace lumivex
