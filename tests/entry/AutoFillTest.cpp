/*
 * Checks the grid's Enter key. With AutoUpdate on, GridEnterKey fills the cell under the cursor
 * from the band, the region box, the default report and the neighbouring rows, then moves right.
 * Under fast logging it jumps to the call, and past the last column it adds or enters the next
 * row. Each test seeds a GridStore that views a LogDocument through the AutoFillGrid fixture, sets
 * AutoFillSwitches, presses Enter at one cell, and compares the cursor and a snapshot of the first
 * rows. The number helpers are checked on their own, and the error tests show which writes have
 * already happened when a ConversionError escapes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "entry/core/AutoFill.h"
#include "entry/core/QsoDefaults.h"
#include "log/core/LogDocument.h"
#include "log/core/QsoColumns.h"
#include "platform/core/Errors.h"
#include "platform/core/GridStore.h"

namespace lumivex {
namespace {

using Cell = std::pair<int, int>;  // (column, row)
using Cells = std::map<Cell, std::string>;

// No test uses more than three rows; the fourth lets a stray write just past them show up as well.
constexpr int kRowsLookedAt = 4;

// Every cell of the first rows, so a test can show that nothing but the expected cells changed.
Cells Snapshot(const GridStore& grid) {
    Cells cells;
    for (int row = 0; row < kRowsLookedAt; ++row) {
        // Column 0 is read too, so a write there would also count as a change.
        for (int column = 0; column < QsoColumn::Count; ++column) {
            cells[{column, row}] = grid.cell(column, row);
        }
    }
    return cells;
}

class AutoFillGrid : public testing::Test {
  protected:
    // The grid views the fixture's log before any test touches it. The first word of the region
    // box text, KE here, is what the own-region column receives.
    AutoFillGrid() {
        grid.view(log);
        switches.autoUpdate = true;
        switches.regionBoxText = "KE Keski-Suomi";
    }

    // Cells is a map, so writes go in column-then-row order; each cell is written once, so the
    // order does not matter.
    void Fill(const Cells& cells) {
        for (const auto& [at, text] : cells) {
            grid.setCell(at.first, at.second, text);
        }
    }

    // The cursor is placed without an Enter, so the only fill is the one made at this cell.
    void EnterAt(int column, int row) {
        grid.setCursor(column, row);
        GridEnterKey(grid, switches);
    }

    Cell Cursor() const { return {grid.column(), grid.row()}; }

    // A fresh log, with the cursor on the first cell.
    void Reset() {
        // Each case after Reset starts from empty cells; a case that needs more rows sets the
        // count again itself.
        log = LogDocument();
        // Column 1 is the frequency, the first column Enter fills.
        grid.setCursor(1, 0);
    }

    // The grid views a log document, as the window's grid does.
    LogDocument log;
    // One row to start; a test widens it with setRowCount or with an Enter past the last column.
    GridStore grid{QsoColumn::Count, 1};
    // Every GridEnterKey call reads these, so a test changes them before the Enter they should
    // affect.
    AutoFillSwitches switches;
};

using entry_AutoFillWalk = AutoFillGrid;

TEST_F(entry_AutoFillWalk, FastLoggingFromAnEmptyGridThroughThreeRows) {
    switches.fastLogging = true;

    GridEnterKey(grid, switches);  // the cursor starts in column 1 of row 0
    // The band defaults to 80 m here, so a blank frequency gets 3500;
    // BandAndRegionBoxChangeWhatIsWritten gets 7000 after clearing band80.
    EXPECT_EQ(grid.cell(1, 0), "3500");
    EXPECT_EQ(Cursor(), Cell(2, 0));
    grid.setCell(2, 0, "1405");
    GridEnterKey(grid, switches);
    // Fast logging fills report, number and region (columns 3 to 5) and jumps over them to the
    // call in column 6.
    EXPECT_EQ(Cursor(), Cell(6, 0));
    grid.setCell(6, 0, "OH2ABC");
    GridEnterKey(grid, switches);
    EXPECT_EQ(Cursor(), Cell(7, 0));
    GridEnterKey(grid, switches);
    EXPECT_EQ(Cursor(), Cell(8, 0));
    // The received 5 becomes 005 when Enter leaves column 8, as the expected table shows.
    grid.setCell(8, 0, "5");
    GridEnterKey(grid, switches);
    EXPECT_EQ(Cursor(), Cell(9, 0));
    grid.setCell(9, 0, "PM");
    // Enter on the last column of the last row adds a row and carries 3500 into it; under fast
    // logging the cursor goes to the time column.
    GridEnterKey(grid, switches);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(Cursor(), Cell(2, 1));
    EXPECT_EQ(grid.cell(1, 1), "3500");

    // Row 1: no time typed, so the one above is copied; the operator retunes the frequency.
    GridEnterKey(grid, switches);
    // The blank time copies 1405 from row 0, the exchange becomes 599, 002 and KE, and the cursor
    // jumps to the call.
    EXPECT_EQ(Cursor(), Cell(6, 1));
    // The frequency is retuned after it was filled, so the row added next carries 3525 from here.
    grid.setCell(1, 1, "3525");
    grid.setCell(6, 1, "OH3XYZ");
    // The first Enter leaves the call; the second fills the received report with 599.
    for (int i = 0; i < 2; ++i) {
        GridEnterKey(grid, switches);
    }
    grid.setCell(8, 1, "123");
    GridEnterKey(grid, switches);
    grid.setCell(9, 1, "HA");
    GridEnterKey(grid, switches);

    // Row 2: the typed time is kept.
    EXPECT_EQ(Cursor(), Cell(2, 2));
    // A typed time stays, and the sent number still follows row 1, becoming 003.
    grid.setCell(2, 2, "1410");
    GridEnterKey(grid, switches);
    EXPECT_EQ(Cursor(), Cell(6, 2));
    EXPECT_EQ(grid.rowCount(), 3);

    // Row 2 has not reached the call yet, so its received columns are still blank.
    const std::vector<std::vector<std::string>> expected = {
        {"3500", "1405", "599", "001", "KE", "OH2ABC", "599", "005", "PM"},
        {"3525", "1405", "599", "002", "KE", "OH3XYZ", "599", "123", "HA"},
        {"3525", "1410", "599", "003", "KE", "", "", "", ""},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 1; column <= QsoColumn::ReceivedMessage; ++column) {
            EXPECT_EQ(grid.cell(column, row), expected[row][column - 1])
                << "column " << column << " row " << row;
        }
    }
}

// One Enter in one column of a grid holding `given`; every other cell must stay as it was.
struct ColumnCase {
    const char* name;
    int column;
    int row;
    // Written after kFinishedRow0, so a case may blank a cell of row 0, as the row 0 cases do.
    Cells given;
    // Only the cells whose text Enter changes; the rest of the snapshot must stay the same.
    Cells written;
    int cursorColumn;  // the row does not change
};

// Row 0 of every case holds a finished QSO.
const Cells kFinishedRow0 = {{{1, 0}, "3525"}, {{2, 0}, "1405"}, {{3, 0}, "599"},
                             {{4, 0}, "007"},  {{5, 0}, "KE"},   {{6, 0}, "OH2ABC"}};

using entry_AutoFillColumns = AutoFillGrid;

TEST_F(entry_AutoFillColumns, EnterWithAutoUpdateFillsTheColumnAndMovesOn) {
    // Traced numbers: a blank TNr on row 1 becomes 008, one past 007 above. A received 1234 keeps
    // its last three digits, 234. A5 is padded to 0A5 with no digit check. A received number of
    // blanks writes nothing and leaves the cursor on column 8.
    const ColumnCase cases[] = {
        {"blank frequency gets the band default", 1, 1, {}, {{{1, 1}, "3500"}}, 2},
        {"a frequency of blanks counts as blank", 1, 1, {{{1, 1}, "  "}}, {{{1, 1}, "3500"}}, 2},
        {"a typed frequency stays", 1, 1, {{{1, 1}, "3550"}}, {}, 2},
        {"no time above row 0", 2, 0, {{{2, 0}, ""}}, {}, 3},
        {"blank time copies the row above", 2, 1, {}, {{{2, 1}, "1405"}}, 3},
        {"a typed time stays", 2, 1, {{{2, 1}, "1410"}}, {}, 3},
        {"report sent is always the default", 3, 1, {{{3, 1}, "579"}}, {{{3, 1}, "599"}}, 4},
        {"no number on row 0", 4, 0, {{{4, 0}, ""}}, {}, 5},
        {"blank number follows the row above", 4, 1, {}, {{{4, 1}, "008"}}, 5},
        {"a typed number stays", 4, 1, {{{4, 1}, "010"}}, {}, 5},
        {"own region is always rewritten", 5, 1, {{{5, 1}, "XX"}}, {{{5, 1}, "KE"}}, 6},
        {"nothing to fill for the call", 6, 1, {}, {}, 7},
        {"report received is the default", 7, 1, {{{7, 1}, "57"}}, {{{7, 1}, "599"}}, 8},
        {"blank received number stays put", 8, 1, {{{8, 1}, " "}}, {}, 8},
        {"received 5", 8, 1, {{{8, 1}, "5"}}, {{{8, 1}, "005"}}, 9},
        {"received 12 with blanks", 8, 1, {{{8, 1}, " 12 "}}, {{{8, 1}, "012"}}, 9},
        {"received 123", 8, 1, {{{8, 1}, "123"}}, {}, 9},
        {"received 1234", 8, 1, {{{8, 1}, "1234"}}, {{{8, 1}, "234"}}, 9},
        {"received A5 is not checked", 8, 1, {{{8, 1}, "A5"}}, {{{8, 1}, "0A5"}}, 9},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        grid.setRowCount(3);
        Fill(kFinishedRow0);
        Fill(c.given);
        // The expectation starts as the state before Enter and gets only the written cells, so any
        // other change fails the comparison.
        Cells expected = Snapshot(grid);
        for (const auto& [at, text] : c.written) {
            expected[at] = text;
        }
        EnterAt(c.column, c.row);
        EXPECT_EQ(Snapshot(grid), expected);
        EXPECT_EQ(Cursor(), Cell(c.cursorColumn, c.row));
    }
}

TEST_F(entry_AutoFillColumns, BandAndRegionBoxChangeWhatIsWritten) {
    // On 40 m a blank frequency gets 7000.
    switches.band80 = false;
    EnterAt(1, 0);
    EXPECT_EQ(grid.cell(1, 0), "7000");

    switches.regionBoxText = "PM Pirkanmaa SA Satakunta";
    EnterAt(5, 0);
    EXPECT_EQ(grid.cell(5, 0), "PM");
    // An empty region box writes an empty region.
    switches.regionBoxText = "";
    EnterAt(5, 0);
    EXPECT_EQ(grid.cell(5, 0), "");

    // The received report takes defaultRst in place of 599.
    switches.defaultRst = "59";
    EnterAt(7, 0);
    EXPECT_EQ(grid.cell(7, 0), "59");
}

TEST_F(entry_AutoFillColumns, EnterWithoutAutoUpdateOnlyMovesRight) {
    switches.autoUpdate = false;
    switches.fastLogging = true;  // no jump without AutoUpdate
    grid.setRowCount(2);
    Fill(kFinishedRow0);
    const Cells before = Snapshot(grid);
    // Columns 1 to 8 only move right and write nothing, not even the report and region that
    // AutoUpdate always rewrites.
    for (int column = 1; column <= 8; ++column) {
        SCOPED_TRACE(column);
        EnterAt(column, 1);
        EXPECT_EQ(Cursor(), Cell(column + 1, 1));
    }
    EXPECT_EQ(Snapshot(grid), before);

    EnterAt(9, 1);  // the last row: a row is added, without a frequency
    EXPECT_EQ(grid.rowCount(), 3);
    // The added row's cursor lands on the time column, even though nothing was filled.
    EXPECT_EQ(Cursor(), Cell(2, 2));
    EXPECT_EQ(Snapshot(grid), before);

    switches.fastLogging = false;
    // Row 0 is not the last row, so Enter moves into row 1 without adding one; with fast logging
    // off the cursor goes to the frequency.
    EnterAt(9, 0);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(Cursor(), Cell(1, 1));
}

using entry_AutoFillSentNumber = AutoFillGrid;

TEST_F(entry_AutoFillSentNumber, FastLoggingFillsTheSentExchangeAndJumpsToTheCall) {
    struct Case {
        const char* name;
        int column;
        int row;
        const char* above;
        const char* own;
        const char* expected;
        const char* below = "";  // the TNr of the row below
    };
    // The sent number is the TNr of row 0 plus one, kept to three digits, so 999 wraps to 000. Row
    // 0 always gets 001, even over a typed 005. Elsewhere a typed number stays. A blank number
    // stays blank when the row below already has a TNr.
    const Case cases[] = {
        {"row 0 starts at 001", 2, 0, "", "", "001"},
        {"row 0 starts at 001 over a typed number", 3, 0, "", "005", "001"},
        {"001 above", 2, 1, "001", "", "002"},
        {"009 above", 3, 1, "009", "", "010"},
        {"099 above", 2, 1, "099", "", "100"},
        {"123 above", 3, 1, "123", "", "124"},
        {"999 above wraps", 2, 1, "999", "", "000"},
        {"a typed number stays, time column", 2, 1, "004", "017", "017"},
        {"a typed number stays, report column", 3, 1, "004", "017", "017"},
        // A row inserted between numbered QSOs copies no neighbour's number.
        {"inserted between QSOs", 2, 1, "004", "", "", "005"},
        {"inserted between QSOs, its number typed", 3, 1, "004", "007", "007", "005"},
        {"inserted above the first QSO", 2, 0, "", "", "", "001"},
    };
    switches.fastLogging = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        grid.setRowCount(3);
        // For row 0 cases the next line overwrites this cell with the case's own number.
        grid.setCell(4, 0, c.above);
        grid.setCell(4, c.row, c.own);
        // The row below gets a TNr only in the insertion cases.
        grid.setCell(4, c.row + 1, c.below);
        grid.setCell(2, c.row, "1405");
        EnterAt(c.column, c.row);
        EXPECT_EQ(grid.cell(4, c.row), c.expected);
        // Whether Enter started on the time or the report column, report and region are filled and
        // the cursor jumps to the call.
        EXPECT_EQ(grid.cell(3, c.row), "599");
        EXPECT_EQ(grid.cell(5, c.row), "KE");
        EXPECT_EQ(grid.cell(2, c.row), "1405");
        EXPECT_EQ(Cursor(), Cell(6, c.row));
    }
}

TEST_F(entry_AutoFillSentNumber, NumberHelpers) {
    // Adds one and pads to three digits. 1233 plus one is 1234, which keeps only 234. Leading
    // blanks are accepted, but a trailing blank throws.
    EXPECT_EQ(NextSentNumber("1"), "002");
    EXPECT_EQ(NextSentNumber("  41"), "042");
    EXPECT_EQ(NextSentNumber("1233"), "234");
    EXPECT_EQ(NextSentNumber("2147483647"), "648");  // no overflow past the 32-bit range
    EXPECT_THROW(NextSentNumber("12 "), ConversionError);
    // These results fit trimming whitespace, prefixing 00 and keeping at most the last three
    // characters: "" gives 00, 7 gives 007, 1234 gives 234.
    EXPECT_EQ(NormaliseReceivedNumber(""), "00");
    EXPECT_EQ(NormaliseReceivedNumber("\t7\r"), "007");
}

using entry_AutoFillRealtime = AutoFillGrid;

TEST_F(entry_AutoFillRealtime, ClockTimeReplacesTheTypedTime) {
    switches.realtime = true;
    grid.setRowCount(2);
    Fill(kFinishedRow0);

    grid.setCell(2, 1, "1410");
    EnterAt(2, 1);  // before the first tick the clock time is empty
    // In realtime mode even a typed time gives way to the clock time, which is still empty at this
    // point.
    EXPECT_EQ(grid.cell(2, 1), "");
    EXPECT_EQ(Cursor(), Cell(3, 1));

    switches.clockTime = "1407";
    grid.setCell(2, 0, "0000");
    // A time already on row 0 is replaced by the clock time as well.
    EnterAt(2, 0);
    EXPECT_EQ(grid.cell(2, 0), "1407");

    switches.fastLogging = true;
    grid.setCell(2, 1, "1410");
    EnterAt(2, 1);
    EXPECT_EQ(grid.cell(2, 1), "1407");
    // Under fast logging the time comes from the clock, while the sent number still follows 007
    // above.
    EXPECT_EQ(grid.cell(4, 1), "008");
    EXPECT_EQ(Cursor(), Cell(6, 1));
}

using entry_AutoFillRowAdvance = AutoFillGrid;

TEST_F(entry_AutoFillRowAdvance, CarriesTheFrequencyWithinTheBand) {
    struct Case {
        bool band80;
        const char* previous;
        const char* expected;
    };
    // On 80 m, 1830, 3550 and 3800 are carried, but 3801 and 7010 become 3500. On 40 m, 7000, 7010
    // and 14000 are carried, but 6999 and 3550 become 7000. The leading blank of " 3550" stays in
    // the copy.
    const Case cases[] = {
        {true, "3550", "3550"},  {true, "3800", "3800"},    {true, "3801", "3500"},
        {true, "7010", "3500"},  {true, "1830", "1830"},    {true, " 3550", " 3550"},
        {false, "7010", "7010"}, {false, "7000", "7000"},   {false, "6999", "7000"},
        {false, "3550", "7000"}, {false, "14000", "14000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.band80 ? "80 m after " : "40 m after ") << c.previous);
        Reset();
        switches.band80 = c.band80;
        grid.setCell(1, 0, c.previous);
        // Enter on the last column of the only row adds row 1; without fast logging the cursor
        // goes to its frequency.
        EnterAt(9, 0);
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.cell(1, 1), c.expected);
        EXPECT_EQ(Cursor(), Cell(1, 1));
    }
}

// Correcting an earlier QSO and walking on: the next QSO keeps its frequency, whatever the band
// and whatever the corrected row holds, and no number is read (so no error either).
TEST_F(entry_AutoFillRowAdvance, MovesIntoAFilledRowAndKeepsItsFrequency) {
    struct Case {
        const char* name;
        bool band80;
        const char* previous;
    };
    const Case cases[] = {
        {"80 m down: 3550 would replace it", true, "3550"},
        {"40 m down: 7000 would replace it", false, "3550"},
        {"previous blank", true, ""},
        {"previous not a number", true, "3550.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        grid.setRowCount(3);
        switches.band80 = c.band80;
        switches.fastLogging = true;
        // Row 1 already holds a call, so Enter moves into it rather than adding a row.
        Fill({{{1, 0}, c.previous}, {{1, 1}, "7010"}, {{2, 1}, "1405"}, {{6, 1}, "OH2ABC"}});
        const Cells before = Snapshot(grid);
        EnterAt(9, 0);
        EXPECT_EQ(grid.rowCount(), 3);
        EXPECT_EQ(Snapshot(grid), before);
        // Under fast logging the cursor lands on the time column of the existing row.
        EXPECT_EQ(Cursor(), Cell(2, 1));
    }
}

TEST_F(entry_AutoFillRowAdvance, FillsABlankFrequencyOfAnExistingRow) {
    grid.setRowCount(3);
    // A frequency of blanks counts as blank, so row 1 receives 3550 from above while its call
    // stays.
    Fill({{{1, 0}, "3550"}, {{1, 1}, " \t"}, {{6, 1}, "OH2ABC"}});
    EnterAt(9, 0);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(1, 1), "3550");
    EXPECT_EQ(grid.cell(6, 1), "OH2ABC");
    EXPECT_EQ(Cursor(), Cell(1, 1));
}

// A row added at the end shows what was stored in it while hidden; a frequency there is kept.
TEST_F(entry_AutoFillRowAdvance, KeepsAFrequencyStoredInTheAddedRow) {
    // The cell lies past the single visible row, yet its text is kept; the Enter below finds 7010
    // there and carries nothing.
    grid.setCell(1, 1, "7010");
    EnterAt(9, 0);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), "7010");
    EXPECT_EQ(Cursor(), Cell(1, 1));
}

using entry_AutoFillErrors = AutoFillGrid;

void ExpectConversionError(const std::function<void()>& action, const std::string& message) {
    // Any exception other than ConversionError is not caught here and goes on to gtest; what()
    // must match the message exactly.
    try {
        action();
        ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

TEST_F(entry_AutoFillErrors, BadNumberAboveLeavesTheCursorInPlace) {
    grid.setRowCount(2);
    // Row 0's TNr is empty, so no number follows from it: nothing is written and the cursor stays.
    ExpectConversionError([&] { EnterAt(4, 1); }, "'' is not a valid integer value");
    EXPECT_EQ(grid.cell(4, 1), "");
    EXPECT_EQ(Cursor(), Cell(4, 1));
}

TEST_F(entry_AutoFillErrors, BadNumberAboveStopsTheSentExchangeHalfWay) {
    switches.fastLogging = true;
    for (int column : {2, 3}) {
        SCOPED_TRACE(column);
        Reset();
        grid.setRowCount(2);
        // Row 1's region holds XX, so a region left unchanged shows the fill stopped before
        // reaching it.
        Fill({{{2, 0}, "1405"}, {{4, 0}, "abc"}, {{5, 1}, "XX"}});
        ExpectConversionError([&] { EnterAt(column, 1); }, "'abc' is not a valid integer value");
        // Starting on the time column, the time is copied before the error; starting on the report
        // column, the time is not touched.
        EXPECT_EQ(grid.cell(2, 1), column == 2 ? "1405" : "");
        // The report is written in both cases, so the error comes after the report and before the
        // number and region.
        EXPECT_EQ(grid.cell(3, 1), "599");
        EXPECT_EQ(grid.cell(4, 1), "");
        EXPECT_EQ(grid.cell(5, 1), "XX");
        EXPECT_EQ(Cursor(), Cell(column, 1));
    }
}

TEST_F(entry_AutoFillErrors, BadFrequencyLeavesTheNewRowWithoutOne) {
    // The blank frequency of row 0 cannot be carried, yet the row is already added and the cursor
    // is on row 1 when the error escapes.
    ExpectConversionError([&] { EnterAt(9, 0); }, "'' is not a valid integer value");
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(Cursor(), Cell(9, 1));

    grid.setCell(1, 1, "3550.5");
    // A decimal frequency is rejected too, and a third row is added all the same.
    ExpectConversionError([&] { EnterAt(9, 1); }, "'3550.5' is not a valid integer value");
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(Cursor(), Cell(9, 2));
}

}  // namespace
}  // namespace lumivex
