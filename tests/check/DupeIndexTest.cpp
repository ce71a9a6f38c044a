/*
 * Tests that DupeIndex and LiveDupeIndex name, for a log row, the earlier row holding the same
 * call on the same band. Table cases fix the matching rule for frequencies and calls. Direct
 * checks cover row limits, status text and rows hidden beyond the row count. A randomized run
 * edits a small log thousands of times and compares the live index with ScanDupes, a brute-force
 * scan, after every edit. Custom key hashes force hash collisions, so keys must be told apart by
 * their text.
 */
#include "check/core/DupeIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/QsoColumns.h"

namespace lumivex {
namespace {

// Each case puts one QSO in row 0 and another in row 2. Row 1 stays empty, so a dupe must be found
// across a row that holds no QSO.
TEST(DupeIndex, BandAndCallRule) {
    struct Case {
        const char* name;
        const char* firstFrequency;
        const char* firstCall;
        const char* frequency;
        const char* call;
        std::optional<Band> band;  // of the dupe, nothing when it is none
    };
    const Case cases[] = {
        {"same call and band", "3510", "OH2ABC", "3700", "OH2ABC", Band::Meters80},
        {"letters without case", "7010", "oh2abc", "7100", "OH2aBc", Band::Meters40},
        {"blanks at the ends", "3510", " OH2ABC", "3510", "OH2ABC  ", Band::Meters80},
        {"other band", "3999", "OH2ABC", "4000", "OH2ABC", std::nullopt},
        {"4000 is 40 m", "4000", "OH2ABC", "7200", "OH2ABC", Band::Meters40},
        {"3999 is 80 m", "3999", "OH2ABC", "1", "OH2ABC", Band::Meters80},
        {"leading blank read as the score does", " 3510", "OH2ABC", "3510", "OH2ABC",
         Band::Meters80},
        {"trailing blank is no number", "3510 ", "OH2ABC", "3510", "OH2ABC", std::nullopt},
        {"blank frequency", "", "OH2ABC", "", "OH2ABC", std::nullopt},
        {"letters as frequency", "ABC", "OH2ABC", "ABC", "OH2ABC", std::nullopt},
        {"empty call", "3510", "", "3510", "", std::nullopt},
        {"blank call", "3510", "  ", "3510", " ", std::nullopt},
        {"other call", "3510", "OH2ABC", "3510", "OH2ABD", std::nullopt},
        {"blank inside the call counts", "3510", "OH2 ABC", "3510", "OH2 ABC", Band::Meters80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogDocument log;
        log.setRowCount(3);
        log.setCell(QsoColumn::Frequency, 0, c.firstFrequency);
        log.setCell(QsoColumn::Call, 0, c.firstCall);
        log.setCell(QsoColumn::Frequency, 2, c.frequency);
        log.setCell(QsoColumn::Call, 2, c.call);
        const DupeIndex index(log);
        // Whenever a dupe is expected, it always names row 0.
        const std::optional<Dupe> expected =
            c.band ? std::optional<Dupe>(Dupe{0, *c.band}) : std::nullopt;
        EXPECT_EQ(index.dupeOf(2), expected);
        // The third argument of find is a row limit: only rows above it count. With limit 2, find
        // answers as dupeOf(2) does.
        EXPECT_EQ(index.find(c.frequency, c.call, 2), expected);
        EXPECT_EQ(index.dupeOf(0), std::nullopt);  // the first is never the dupe
        EXPECT_EQ(index.find(c.frequency, c.call, 0), std::nullopt);
    }
}

TEST(DupeIndex, NamesTheFirstEarlierRowAndTheQsoNumber) {
    LogDocument log;
    log.setRowCount(5);
    // Rows 0 and 2 stay empty, so the first QSO is row 1.
    for (int row : {1, 3, 4}) {
        log.setCell(QsoColumn::Frequency, row, "3510");
        log.setCell(QsoColumn::Call, row, "OH2ABC");
    }
    const DupeIndex index(log);
    // Row 4 names row 1, the first match, not row 3, the nearest one.
    EXPECT_EQ(index.dupeOf(4), (Dupe{1, Band::Meters80}));
    EXPECT_EQ(index.dupeOf(3), (Dupe{1, Band::Meters80}));
    EXPECT_EQ(index.dupeOf(1), std::nullopt);
    EXPECT_EQ(index.dupeOf(5), std::nullopt);  // beyond the rows shown
    EXPECT_EQ(index.dupeOf(-1), std::nullopt);
    // 3600 is on 80 m, like 3510, and the call matches without regard to case. Limit 5 lets every
    // row count.
    EXPECT_EQ(index.find("3600", "oh2abc", 5), (Dupe{1, Band::Meters80}));
    EXPECT_EQ(index.find("3600", "oh2abc", 1), std::nullopt);
    // The status text trims the call's blanks but keeps its case. It adds one to the row, so row 1
    // is shown as QSO 2.
    EXPECT_EQ(DupeStatusText("  oh2abc ", *index.find("3600", "oh2abc", 5)),
              "oh2abc: dupe on 80 m, QSO 2");  // row 1 is the second QSO
    EXPECT_EQ(DupeStatusText("OH2ABC", Dupe{12, Band::Meters40}), "OH2ABC: dupe on 40 m, QSO 13");
}

TEST(DupeIndex, HiddenRowsAreNoQsos) {
    LogDocument log;
    log.setRowCount(2);
    log.setCell(QsoColumn::Frequency, 0, "3510");
    log.setCell(QsoColumn::Call, 0, "OH2ABC");
    log.setCell(QsoColumn::Frequency, 1, "3510");
    log.setCell(QsoColumn::Call, 1, "OH2ABC");
    // Row 4 lies beyond the row count of 2.
    log.setCell(QsoColumn::Frequency, 4, "3510");  // hidden: kept, but no QSO
    log.setCell(QsoColumn::Call, 4, "OH2ABC");
    // LiveDupeIndex follows later changes to the log, as the checks after each setRowCount show.
    LiveDupeIndex index(log);
    log.setRowCount(1);
    EXPECT_EQ(index.dupeOf(1), std::nullopt);
    // Shrinking to one row takes row 1 out, but find with limit 1 still sees row 0.
    EXPECT_EQ(index.find("3510", "OH2ABC", 1), (Dupe{0, Band::Meters80}));
    log.setRowCount(5);  // the hidden cells show again
    // Growing back shows rows 1 to 4 again. Both dupes name row 0, and the empty rows 2 and 3 do
    // not get in the way.
    EXPECT_EQ(index.dupeOf(1), (Dupe{0, Band::Meters80}));
    EXPECT_EQ(index.dupeOf(4), (Dupe{0, Band::Meters80}));
}

// The dupe of every row found by comparing it with each row above it.
std::vector<std::optional<Dupe>> ScanDupes(const LogDocument& log) {
    std::vector<std::optional<Dupe>> dupes(static_cast<std::size_t>(log.rowCount()));
    for (int row = 0; row < log.rowCount(); ++row) {
        const std::optional<Band> band = BandOfFrequency(log.cell(QsoColumn::Frequency, row));
        const std::string call = DupeCall(log.cell(QsoColumn::Call, row));
        // A row with no band or an empty normalized call is never a dupe. Such an earlier row can
        // never match either, because the band or call comparison fails.
        if (!band || call.empty()) {
            continue;
        }
        // Checking from row 0 upward and stopping at the first hit names the earliest match, as
        // the index is expected to do.
        for (int earlier = 0; earlier < row; ++earlier) {
            if (BandOfFrequency(log.cell(QsoColumn::Frequency, earlier)) == band &&
                DupeCall(log.cell(QsoColumn::Call, earlier)) == call) {
                dupes[static_cast<std::size_t>(row)] = Dupe{earlier, *band};
                break;
            }
        }
    }
    return dupes;
}

// Random edits of a small log, so that keys collide often; after each the followed index
// answers as a scan of the whole log does.
void FollowRandomChanges(DupeIndex::KeyHash hash) {
    // Blank, boundary, malformed and differently cased values from the case table make keys
    // collide often and leave some rows without a QSO.
    static const char* const kFrequencies[] = {"", "3510", "3999", "4000", "7010", "ABC", "3510 "};
    static const char* const kCalls[] = {"", "OH2ABC", "oh2abc", " OH2ABC", "OH1X", "OH3Y", " "};
    // A fixed seed makes every run take the same edits, so a failing step can be reproduced.
    std::mt19937 random(20261217);
    const auto pick = [&](std::uint32_t count) { return static_cast<int>(random() % count); };
    LogDocument log;
    LiveDupeIndex index(log, hash);
    for (int step = 0; step < 3000; ++step) {
        // The actions are chosen as follows: 60 in 100 set a cell, 6 touch the time column, 10
        // insert rows, 10 remove rows, 7 set the row count, 3 batch edits and 4 replace rows.
        const int action = pick(100);
        const int rows = log.rowCount();
        if (action < 60) {
            const int column = pick(2) == 0 ? QsoColumn::Frequency : QsoColumn::Call;
            // Now and then beyond the rows shown, where the cell waits hidden.
            const int row = pick(static_cast<std::uint32_t>(rows + 3));
            log.setCell(column, row,
                        column == QsoColumn::Frequency ? kFrequencies[pick(7)] : kCalls[pick(7)]);
        } else if (action < 66) {
            // The time column is neither frequency nor call, so every dupe must stay as it was.
            log.setCell(QsoColumn::Time, pick(static_cast<std::uint32_t>(rows)), "1200");
        } else if (action < 76) {
            log.insertRows(pick(static_cast<std::uint32_t>(rows + 1)), 1 + pick(3));
        } else if (action < 86) {
            log.removeRows(pick(static_cast<std::uint32_t>(rows)), 1 + pick(3));
        } else if (action < 93) {
            // A count from 1 to 30 hides cells on shrinking and shows waiting cells again on
            // growing.
            log.setRowCount(1 + pick(30));
        } else if (action < 96) {
            // The index is checked only after update is destroyed at the end of this block, so the
            // batched edits must all be taken in by then.
            LogUpdate update(log);
            for (int row = 0; row < rows; ++row) {
                log.setCell(QsoColumn::Call, row, kCalls[pick(7)]);
            }
        } else {
            QsoRows replacement;
            for (int row = 0; row < 12; ++row) {
                replacement.setCell(QsoColumn::Frequency, row, kFrequencies[pick(7)]);
                replacement.setCell(QsoColumn::Call, row, kCalls[pick(7)]);
            }
            log.replaceRows(std::move(replacement), pick(20));
        }
        const std::vector<std::optional<Dupe>> expected = ScanDupes(log);
        for (int row = 0; row < log.rowCount(); ++row) {
            ASSERT_EQ(index.dupeOf(row), expected[static_cast<std::size_t>(row)])
                << "step " << step << ", row " << row;
        }
        // The position one past the last row never has a dupe.
        ASSERT_EQ(index.dupeOf(log.rowCount()), std::nullopt) << "step " << step;
        // A QSO being typed, to land at the end: a dupe of what a scan finds above it.
        const char* frequency = kFrequencies[pick(7)];
        const char* call = kCalls[pick(7)];
        // The typed QSO is briefly appended so that the last entry of a scan gives its answer,
        // then removed. The live index sees both edits and must be back in step before find is
        // asked.
        log.setRowCount(log.rowCount() + 1);
        log.setCell(QsoColumn::Frequency, log.rowCount() - 1, frequency);
        log.setCell(QsoColumn::Call, log.rowCount() - 1, call);
        const std::optional<Dupe> typed = ScanDupes(log).back();
        log.removeRows(log.rowCount() - 1, 1);
        // Limit rowCount lets every shown row count.
        ASSERT_EQ(index.find(frequency, call, log.rowCount()), typed) << "step " << step;
    }
}

TEST(DupeIndex, FollowsRandomChangesAsAScanFinds) {
    FollowRandomChanges(DupeIndex::DefaultKeyHash);
}

// Every key of the same hash, and a few hashes for many keys: keys are told apart by their
// texts, never by their hashes alone.
TEST(DupeIndex, KeysOfEqualHashStayApart) {
    // The first hash gives every key the same value. The second gives only three values.
    FollowRandomChanges([](std::string_view) -> std::uint64_t { return 42; });
    FollowRandomChanges([](std::string_view key) -> std::uint64_t { return key.size() % 3; });
    // Enough keys for the table to grow several times: each call twice, 150 rows apart.
    for (const DupeIndex::KeyHash hash :
         {DupeIndex::KeyHash(DupeIndex::DefaultKeyHash),
          DupeIndex::KeyHash([](std::string_view key) -> std::uint64_t { return key.size(); })}) {
        LogDocument log;
        log.setRowCount(300);
        for (int row = 0; row < 300; ++row) {
            log.setCell(QsoColumn::Frequency, row, "7010");
            // Each call appears at row r and again at row r + 150.
            log.setCell(QsoColumn::Call, row, "OH" + std::to_string(row % 150) + "X");
        }
        const DupeIndex index(log, hash);
        for (int row = 0; row < 300; ++row) {
            // The first 150 rows are all new. Each later row names the row 150 above it.
            ASSERT_EQ(index.dupeOf(row), row < 150
                                             ? std::nullopt
                                             : std::optional<Dupe>(Dupe{row - 150, Band::Meters40}))
                << "row " << row;
        }
    }
}

}  // namespace
}  // namespace lumivex
