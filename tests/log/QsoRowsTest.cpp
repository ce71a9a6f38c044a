/*
 * Tests QsoRows, which stores a log's cells by column and row: reads of unwritten cells,
 * byte-exact texts, writes whose text comes from the same rows, row insertion and removal, and
 * withColumn, which builds a copy with one column rewritten. A seeded random run checks all of
 * these, along with the count of rows that have a date, against a plain vector of string arrays
 * that serves as the model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "log/core/QsoRows.h"

namespace lumivex {
namespace {

TEST(QsoRows, CellsLiveIndependentlyOfTheRowsStored) {
    QsoRows rows;
    EXPECT_EQ(rows.cell(QsoColumn::Call, 99), "");  // never written
    // storedRows grows to one past the highest row written with text, and rows 0-3 below it read
    // empty.
    rows.setCell(QsoColumn::RowNumber, 4, "5");
    EXPECT_EQ(rows.storedRows(), 5);
    EXPECT_EQ(rows.cell(QsoColumn::RowNumber, 4), "5");
    EXPECT_EQ(rows.cell(QsoColumn::RowNumber, 3), "");
    rows.setCell(QsoColumn::Call, 20, "");  // nothing to store
    EXPECT_EQ(rows.storedRows(), 5);
    // Count is past the last column and a negative row is outside the rows, so both writes are
    // dropped and store nothing.
    rows.setCell(QsoColumn::Count, 0, "X");  // outside the columns
    rows.setCell(QsoColumn::Call, -1, "X");
    EXPECT_EQ(rows.cell(QsoColumn::Count, 0), "");
    EXPECT_EQ(rows.storedRows(), 5);
}

TEST(QsoRows, KeepsAnyBytesAndLengths) {
    QsoRows rows;
    const std::string wide(70000, 'W');  // a length of three bytes
    // A NUL inside, high bytes and surrounding spaces check that texts are kept by length and byte
    // for byte, neither cut short nor trimmed.
    const std::string bytes("\0\x80\xFF \xE4", 5);
    rows.setCell(QsoColumn::Frequency, 0, wide);
    rows.setCell(QsoColumn::ReceivedMessage, 0, bytes);
    rows.setCell(QsoColumn::Call, 0, " OH2ABC ");
    EXPECT_EQ(rows.cell(QsoColumn::Frequency, 0), wide);
    EXPECT_EQ(rows.cell(QsoColumn::ReceivedMessage, 0), bytes);
    EXPECT_EQ(rows.cell(QsoColumn::Call, 0), " OH2ABC ");
    // A cell never written in a written row still reads empty.
    EXPECT_EQ(rows.cell(QsoColumn::Time, 0), "");
}

TEST(QsoRows, ACellCopiedFromTheRowsThemselvesSurvivesTheWrite) {
    QsoRows rows;
    rows.setCell(QsoColumn::Call, 0, "OH2ABC");
    for (int row = 1; row < 5000; ++row) {  // enough rewrites to move the arena and sweep it
        // Each write's text is read from the same rows it goes into, so the write must keep its
        // source while storage grows; copying back and forth leaves OH2ABC in every row.
        rows.setCell(QsoColumn::Call, row, rows.cell(QsoColumn::Call, row - 1));
        rows.setCell(QsoColumn::Call, row - 1, rows.cell(QsoColumn::Call, row));
    }
    EXPECT_EQ(rows.cell(QsoColumn::Call, 4999), "OH2ABC");
    EXPECT_EQ(rows.cell(QsoColumn::Call, 0), "OH2ABC");
}

TEST(QsoRows, InsertAndRemoveMoveTheLaterRows) {
    QsoRows rows;
    for (int row = 0; row < 4; ++row) {
        rows.setCell(QsoColumn::Time, row, std::to_string(1000 + row));
    }
    // Two empty rows at 1 push 1001-1003 down to rows 3-5.
    rows.insertRows(1, 2);
    EXPECT_EQ(rows.storedRows(), 6);
    EXPECT_EQ(rows.cell(QsoColumn::Time, 1), "");
    EXPECT_EQ(rows.cell(QsoColumn::Time, 3), "1001");
    // Drops 1000 and the two inserted rows, leaving 1001, 1002 and 1003.
    rows.removeRows(0, 3);
    EXPECT_EQ(rows.storedRows(), 3);
    EXPECT_EQ(rows.cell(QsoColumn::Time, 0), "1001");
    rows.removeRows(2, 100);  // clipped at the end
    EXPECT_EQ(rows.storedRows(), 2);
    rows.insertRows(7, 1);  // beyond the stored rows: they read empty already
    EXPECT_EQ(rows.storedRows(), 2);
}

// Random writes, inserts and removals against a plain model of the rows.
TEST(QsoRows, FollowsAPlainModelThroughRandomChanges) {
    using ModelRow = std::array<std::string, QsoRows::kColumns>;
    // A fixed seed makes every run take the same steps, so a failure can be found again by the
    // step number it prints.
    std::mt19937 random(20261217);
    QsoRows rows;
    std::vector<ModelRow> model;
    static const std::vector<std::string> kTexts = {
        "", "3510", "599", "001", "OH2ABC/P", "KE", std::string(200, 'x'), " "};
    for (int step = 0; step < 20000; ++step) {
        const int row = static_cast<int>(random() % 60);
        const auto at = static_cast<std::size_t>(row);
        // Inserts and removals at or past the stored rows change nothing, so the model is touched
        // only when the row is stored.
        const bool stored = at < model.size();
        switch (random() % 10) {
            case 0: {
                const int count = 1 + static_cast<int>(random() % 3);
                rows.insertRows(row, count);
                if (stored) {
                    model.insert(model.begin() + row, static_cast<std::size_t>(count), ModelRow{});
                }
                break;
            }
            case 1: {
                const int count = 1 + static_cast<int>(random() % 3);
                rows.removeRows(row, count);
                if (stored) {
                    model.erase(model.begin() + row,
                                model.begin() + std::min<std::size_t>(at + count, model.size()));
                }
                break;
            }
            case 2: {
                // One column of the first rows rewritten in one pass: texts of its own, the
                // rows' own cells, or nothing for a row that keeps its text.
                const int column = static_cast<int>(random() % QsoRows::kColumns);
                const int count = 1 + static_cast<int>(random() % 70);
                std::vector<int> choices;
                for (int r = 0; r < count; ++r) {
                    // Choice 0 keeps the row's text, 1 copies another cell of the same row, and 2
                    // or more picks text from kTexts.
                    choices.push_back(static_cast<int>(random() % (kTexts.size() + 2)));
                }
                const auto own = [](int r) { return (r * 7) % QsoRows::kColumns; };
                // The callback reads the old rows while withColumn builds the new ones that only
                // then replace them; count can reach 70, past the 60 rows the other steps touch.
                rows =
                    rows.withColumn(column, count, [&](int r) -> std::optional<std::string_view> {
                        const int choice = choices[static_cast<std::size_t>(r)];
                        if (choice == 0) {
                            return std::nullopt;
                        }
                        if (choice == 1) {
                            return rows.cell(own(r), r);
                        }
                        return kTexts[static_cast<std::size_t>(choice - 2)];
                    });
                // Rewriting the first count rows may store rows the model did not have yet.
                model.resize(std::max(model.size(), static_cast<std::size_t>(count)));
                for (int r = 0; r < count; ++r) {
                    ModelRow& cells = model[static_cast<std::size_t>(r)];
                    const int choice = choices[static_cast<std::size_t>(r)];
                    if (choice != 0) {
                        cells[static_cast<std::size_t>(column)] =
                            choice == 1 ? cells[static_cast<std::size_t>(own(r))]
                                        : kTexts[static_cast<std::size_t>(choice - 2)];
                    }
                }
                // Empty rows at the end are not stored after a rewrite.
                while (!model.empty() &&
                       std::all_of(model.back().begin(), model.back().end(),
                                   [](const std::string& text) { return text.empty(); })) {
                    model.pop_back();
                }
                break;
            }
            default: {
                const int column = static_cast<int>(random() % QsoRows::kColumns);
                const std::string& text = kTexts[random() % kTexts.size()];
                rows.setCell(column, row, text);
                // Empty text past the stored rows stores nothing, so the model grows only for a
                // stored row or for text with content; an empty write into the last stored row
                // keeps it stored.
                if (stored || !text.empty()) {
                    model.resize(std::max(model.size(), at + 1));
                    model[at][static_cast<std::size_t>(column)] = text;
                }
                break;
            }
        }
        // Checks every 500 steps and after the last one, so a fault shows up close to the step
        // that made it.
        if (step % 500 == 0 || step == 19999) {
            ASSERT_EQ(rows.storedRows(), static_cast<int>(model.size())) << "step " << step;
            // The count of rows with a date of their own follows every kind of change.
            const auto dated = std::count_if(model.begin(), model.end(), [](const ModelRow& r) {
                return !r[QsoColumn::Date].empty();
            });
            ASSERT_EQ(rows.datedRows(), static_cast<int>(dated)) << "step " << step;
            for (std::size_t r = 0; r < model.size(); ++r) {
                for (int c = 0; c < QsoRows::kColumns; ++c) {
                    // Every cell of every stored row must match the model, not just the row count.
                    ASSERT_EQ(rows.cell(c, static_cast<int>(r)),
                              model[r][static_cast<std::size_t>(c)])
                        << "step " << step << ", cell " << c << ", " << r;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

// A column rewritten in one pass keeps every other cell, the rows it was told to keep, and the
// rows beyond the ones it rewrites.
TEST(QsoRows, RewriteColumnChangesOnlyWhatItIsGiven) {
    QsoRows rows;
    rows.setRow(0, {"", "3510", "1805", "599", "001", "KE", "OH2ABC", "599", "012", "UU"});
    rows.setCell(QsoColumn::Call, 2, "OH3XYZ");
    rows.setCell(QsoColumn::RowNumber, 5, "hidden");
    // Each call of the callback returns a view of this one string, which the next call overwrites,
    // so withColumn must take each row's text before asking for the next.
    std::string text;
    rows =
        rows.withColumn(QsoColumn::RowNumber, 3, [&](int row) -> std::optional<std::string_view> {
            if (row == 1) {
                return std::nullopt;
            }
            text = std::to_string(row);
            return text;
        });
    // Rows 0 and 2 take their numbers, row 1 keeps its empty text, and row 5, past the count of 3,
    // keeps "hidden".
    EXPECT_EQ(rows.cell(QsoColumn::RowNumber, 0), "0");
    EXPECT_EQ(rows.cell(QsoColumn::RowNumber, 1), "");
    EXPECT_EQ(rows.cell(QsoColumn::RowNumber, 2), "2");
    EXPECT_EQ(rows.cell(QsoColumn::RowNumber, 5), "hidden");
    EXPECT_EQ(rows.cell(QsoColumn::Call, 0), "OH2ABC");
    EXPECT_EQ(rows.cell(QsoColumn::ReceivedMessage, 0), "UU");
    EXPECT_EQ(rows.cell(QsoColumn::Call, 2), "OH3XYZ");
}

}  // namespace
}  // namespace lumivex
