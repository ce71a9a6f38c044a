/*
 * Checks LogHistory, which records the changes made to a LogDocument as named undo steps. A step
 * is bracketed by begin and end, each given a LogPlace that undo and redo hand back; edits outside
 * a bracket gather into "Typing" steps until sealed. The tests compare Snapshots of rows, row
 * count and station before and after, check which edits make no step at all, and bound the bytes
 * the history holds.
 */
#include "log/core/LogHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace lumivex {
namespace {

// A log of four QSO rows, one hidden row beyond them, and "#" numbers.
void FillLog(LogDocument& log) {
    // Four rows are shown, but the loop also writes row 4, which stays stored yet hidden, so every
    // change must keep or restore it too.
    log.setRowCount(4);
    for (int row = 0; row < 5; ++row) {
        log.setCell(QsoColumn::RowNumber, row, std::to_string(row + 1));
        log.setCell(QsoColumn::Frequency, row, "3510");
        log.setCell(QsoColumn::Call, row, "OH" + std::to_string(row) + "AA");
    }
}

// What undo must bring back exactly: all stored rows, the hidden ones included, the row count and
// the station.
struct Snapshot {
    QsoRows rows;
    int rowCount;
    StationData station;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const LogDocument& log) {
    return {log.rows(), log.rowCount(), log.station()};
}

StationData Station(const char* callsign) {
    StationData station;
    station.callsign = callsign;
    return station;
}

struct StepCase {
    const char* name;
    std::function<void(LogDocument&)> change;
};

// Lets GoogleTest print a case by its name rather than by its bytes.
void PrintTo(const StepCase& step, std::ostream* out) {
    *out << step.name;
}

const StepCase kStepCases[] = {
    {"TypedCell",
     [](LogDocument& log) {
         // Four writes to one cell, as if typed key by key, must undo as one step.
         for (const char* typed : {"O", "OH", "OH9", "OH9X"}) {
             log.setCell(QsoColumn::Call, 1, typed);
         }
     }},
    {"EnterFillsCellsAndAddsARow",
     [](LogDocument& log) {
         log.setCell(QsoColumn::RstSent, 3, "599");
         log.setCell(QsoColumn::SentNumber, 3, "004");
         log.setRowCount(5);
         log.setCell(QsoColumn::Frequency, 4, "3500");
     }},
    {"InsertRowInTheMiddle", [](LogDocument& log) { log.insertRows(1, 1); }},
    {"InsertRowsAtTheEnd", [](LogDocument& log) { log.insertRows(4, 2); }},
    {"RemoveRowsInTheMiddle", [](LogDocument& log) { log.removeRows(1, 2); }},
    {"RemoveEveryRowKeepsOne", [](LogDocument& log) { log.removeRows(0, 4); }},
    {"New", [](LogDocument& log) { log.clearShownRows(); }},
    {"OpenEmptiesThenLoads",
     [](LogDocument& log) {
         // Clears and loads inside one step, including a station set twice, so a single undo must
         // go back across all of it.
         log.clearShownRows();
         log.setCell(QsoColumn::Call, 0, "OH1LOAD");
         log.setCell(QsoColumn::Frequency, 0, "7010");
         log.setRowCount(3);
         log.removeRows(2, 1);
         log.setStation(Station("OH1"));
         log.setStation(Station("OH1LOAD"));
     }},
    {"CellsAroundARemoval",
     [](LogDocument& log) {
         // Writes before and after a removal and an insertion, so the rows shift between the
         // step's own edits.
         log.setCell(QsoColumn::Time, 2, "1200");
         log.removeRows(0, 1);
         log.setCell(QsoColumn::Time, 1, "1300");
         log.insertRows(3, 1);
         log.setCell(QsoColumn::Call, 3, "OH5NEW");
     }},
};

class LogHistorySteps : public testing::TestWithParam<StepCase> {};

TEST_P(LogHistorySteps, UndoRestoresTheLogAndRedoDoesTheChangeAgain) {
    LogDocument log;
    FillLog(log);
    LogHistory history(log);
    const Snapshot before = Take(log);
    // Undo must return the place given to begin, and redo the place given to end.
    history.begin("Change", LogPlace{2, 1});
    GetParam().change(log);
    history.end(LogPlace{3, 2});
    const Snapshot after = Take(log);
    ASSERT_NE(after, before);
    // Two rounds check that undo and redo can be repeated without wearing the step down.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(history.undo(), (LogPlace{2, 1}));
        EXPECT_EQ(Take(log), before);
        EXPECT_EQ(history.redo(), (LogPlace{3, 2}));
        EXPECT_EQ(Take(log), after);
    }
    // However many edits a case makes, they form one step.
    EXPECT_EQ(history.undoSteps(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LogHistorySteps, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogHistory, StepsUndoInTurnAndANewChangeDropsTheRedo) {
    LogDocument log;
    LogHistory history(log);
    int told = 0;
    // Counts calls of onChange; adding a step must call it at least once.
    history.onChange = [&] { ++told; };
    EXPECT_FALSE(history.canUndo());
    const Snapshot empty = Take(log);

    log.setCell(QsoColumn::Call, 0, "OH1A");  // loose: a "Typing" step
    EXPECT_TRUE(history.canUndo());
    EXPECT_EQ(history.undoName(), "Typing");
    const Snapshot typed = Take(log);
    // begin seals the Typing step, so Insert QSO becomes a step of its own on top of it.
    history.begin("Insert QSO", LogPlace{1, 0});
    log.insertRows(0, 1);
    history.end(LogPlace{1, 0});
    EXPECT_EQ(history.undoName(), "Insert QSO");
    EXPECT_GT(told, 0);

    // Steps undo newest first, each one moving onto the redo side.
    history.undo();
    EXPECT_EQ(Take(log), typed);
    EXPECT_EQ(history.redoName(), "Insert QSO");
    EXPECT_EQ(history.undoName(), "Typing");
    history.undo();
    EXPECT_EQ(Take(log), empty);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undo(), std::nullopt);

    history.redo();
    EXPECT_EQ(Take(log), typed);
    log.setCell(QsoColumn::Call, 0, "OH2B");  // a new change
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redoName(), "");
    EXPECT_EQ(history.redo(), std::nullopt);
    // Two steps: the redone Typing step and a new one for this edit, while the Insert QSO redo is
    // gone.
    EXPECT_EQ(history.undoSteps(), 2u);
}

TEST(LogHistory, NumbersAndChangesUndoneWhileTypingMakeNoStep) {
    LogDocument log;
    FillLog(log);
    LogHistory history(log);
    // Writes to the "#" column make no step, whether inside a LogUpdate or not.
    log.setCell(QsoColumn::RowNumber, 0, "9");
    {
        const LogUpdate update(log);
        for (int row = 0; row < 4; ++row) {
            log.setCell(QsoColumn::RowNumber, row, std::to_string(row));
        }
    }
    log.setStation(Station("OH2ABC"));  // a field's own edit
    history.pause();                    // a load at the start keeps nothing
    log.setCell(QsoColumn::Call, 1, "OH7LOAD");
    EXPECT_EQ(history.bytesHeld(), 0u);
    history.resume();
    EXPECT_FALSE(history.canUndo());
    log.setCell(QsoColumn::Call, 0, "X");
    log.setCell(QsoColumn::Call, 0, "OH0AA");  // typed back (Escape)
    history.seal();
    // A bracket with no edits makes no step either.
    history.begin("Nothing", {});
    history.end({});
    // None of the above left a step: not the numbers, the station, the paused load, the typing
    // undone by hand, nor the empty bracket.
    EXPECT_FALSE(history.canUndo());
}

TEST(LogHistory, SealedTypingStepsAndNestedStepsStayApart) {
    LogDocument log;
    LogHistory history(log);
    log.setCell(QsoColumn::Call, 0, "OH1A");
    // seal ends the Typing step, so the next edit of the same cell starts another one.
    history.seal();
    log.setCell(QsoColumn::Call, 0, "OH1AB");  // the same cell, edited again
    history.begin("Open", {});
    log.setCell(QsoColumn::Time, 0, "1200");  // seals the typing before it
    history.begin("New", {});                 // joins "Open"
    log.clearShownRows();
    history.end({});
    log.setCell(QsoColumn::Call, 0, "OH9Z");
    history.end({});
    // Three steps: two Typing steps and Open, which took in the nested New.
    EXPECT_EQ(history.undoSteps(), 3u);
    EXPECT_EQ(history.undoName(), "Open");
    // Undoing Open takes back the Time write, the clear and the last Call write, leaving the
    // second Typing step's text.
    history.undo();
    EXPECT_EQ(log.cell(QsoColumn::Call, 0), "OH1AB");
    EXPECT_EQ(log.cell(QsoColumn::Time, 0), "");
    history.undo();
    EXPECT_EQ(log.cell(QsoColumn::Call, 0), "OH1A");
}

TEST(LogHistory, HoldsWhatChangedNotTheWholeLog) {
    LogDocument log;
    QsoRows rows;
    for (int row = 0; row < 10000; ++row) {
        // Each row holds 30 bytes of text across its cells, 300000 for all 10000 rows.
        rows.setRow(row, {"", "3510", "1200", "599", "001", "UU", "OH2ABC", "599", "001", "HA"});
    }
    log.replaceRows(std::move(rows), 10000);
    LogHistory history(log);
    history.begin("Delete QSO", {});
    log.removeRows(5000, 1);
    history.end({});
    history.begin("Insert QSO", {});
    log.insertRows(10, 1);
    history.end({});
    log.setCell(QsoColumn::Call, 7, "OH9XYZ");
    // Undoes the Typing step, then Insert QSO; redo does the insert again.
    history.undo();
    history.undo();
    history.redo();
    // A removal, an insertion and a typed cell hold little although the log has 10000 rows, so
    // only what changed may be kept.
    EXPECT_LT(history.bytesHeld(), 2000u);
    history.begin("New", {});
    log.clearShownRows();
    history.end({});
    // Clearing the shown rows must hold at least the text of every row, the 30 bytes each counted
    // above.
    EXPECT_GT(history.bytesHeld(), 10000u * 30);
}

}  // namespace
}  // namespace lumivex
