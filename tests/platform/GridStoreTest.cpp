#include <gtest/gtest.h>

#include <string>

#include "platform/core/CellStore.h"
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

// A grid that views another table keeps none of its own cells, and its cursor follows the rows
// that the table removes.
TEST(GridStore, ViewsAnotherTableAndFollowsItsRows) {
    CellStore table(10);
    table.setRowCount(5);
    table.setCell(6, 3, "OH2ABC");
    GridStore grid(10, 1);
    grid.setCell(6, 0, "OWN");
    grid.view(table);
    EXPECT_EQ(grid.cell(6, 0), "");
    EXPECT_EQ(grid.cell(6, 3), "OH2ABC");
    grid.setCell(2, 4, "1805");
    EXPECT_EQ(table.cell(2, 4), "1805");

    grid.setCursor(6, 3);
    table.setRowCount(2);
    EXPECT_EQ(grid.row(), 1) << "its row went: the new last row";
    EXPECT_EQ(grid.column(), 6);
}

}  // namespace
}  // namespace lumivex
