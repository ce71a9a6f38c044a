/*
 * Checks LogDocument through its observer reports: which edits are announced, which are stored
 * without a report, how LogUpdate folds a batch of writes into one report, and how insertion,
 * removal and replacement of rows keep at least one row. Recorder turns each report into a short
 * string, so one comparison checks both the order and the content of what was reported.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "log/core/LogDocument.h"

namespace lumivex {
namespace {

// Writes every change as text, announcements with a leading "?".
class Recorder : public LogObserver {
  public:
    // In the expected lists only row insertions and removals are announced first; cell and station
    // changes arrive as reports alone.
    void tableChanging(const LogChange& change) override { seen.push_back("?" + Text(change)); }
    void tableChanged(const LogChange& change) override { seen.push_back(Text(change)); }

    static std::string Text(const LogChange& change) {
        // The kind is used as the index here, so this array must follow the order of
        // LogChange::Kind; station and reset reports carry no column or rows.
        static const char* const kKinds[] = {"station", "cells", "inserted", "removed", "reset"};
        std::ostringstream out;
        out << kKinds[static_cast<int>(change.kind)];
        if (change.kind != LogChange::Kind::Station && change.kind != LogChange::Kind::Reset) {
            out << ' ' << change.column << ' ' << change.first << '-' << change.last;
        }
        return out.str();
    }

    std::vector<std::string> seen;
};

TEST(LogDocument, ReportsWhatChangedAndCountsRevisions) {
    LogDocument log;
    Recorder recorder;
    log.addObserver(&recorder);
    log.setCell(QsoColumn::Call, 0, "OH2ABC");
    log.setCell(QsoColumn::Call, 0, "OH2ABC");  // unchanged: nothing to report
    log.setCell(QsoColumn::RowNumber, 4, "5");  // beyond the rows shown: stored, not reported
    log.setCell(QsoColumn::RowNumber, 0, "0");  // shown, but the "#" column is no change
    // Going from one row to six is announced, then reported, as rows 1-5 inserted, with column -1.
    log.setRowCount(6);
    log.setRowCount(2);
    StationData station;
    station.callsign = "OH2ABC";
    log.setStation(station);
    // The same station a second time is no change and adds nothing to the list.
    log.setStation(station);
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"cells 6 0-0", "cells 0 0-0", "?inserted -1 1-5",
                                        "inserted -1 1-5", "?removed -1 2-5", "removed -1 2-5",
                                        "station"}));
    // Four revisions: the Call write, the two row-count changes and the station; the "#" write is
    // reported but not counted.
    EXPECT_EQ(log.revision(), 4u);
    EXPECT_EQ(log.cell(QsoColumn::RowNumber, 4), "5");  // hidden, not forgotten
    log.setRowCount(0);
    // A row count of zero is raised to one.
    EXPECT_EQ(log.rowCount(), 1);
}

TEST(LogDocument, BulkUpdateReportsOnceAtTheEnd) {
    LogDocument log;
    log.setRowCount(3);
    Recorder recorder;
    log.addObserver(&recorder);
    {
        LogUpdate update(log);
        for (int row = 0; row < 3; ++row) {
            log.setCell(QsoColumn::Time, row, "1805");
        }
    }
    // Three writes to the Time column, column 2, in rows 0-2 come out as one report when the
    // LogUpdate goes out of scope.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"cells 2 0-2"}));
    {
        // Writes to two columns report column -1, with rows 1-2 spanning both writes.
        LogUpdate update(log);
        log.setCell(QsoColumn::Call, 2, "OH2ABC");
        log.setCell(QsoColumn::Time, 1, "1806");
    }
    EXPECT_EQ(recorder.seen.back(), "cells -1 1-2");  // the rows and columns written only
}

TEST(LogDocument, InsertAndRemoveRowsKeepAtLeastOneRow) {
    LogDocument log;
    log.setRowCount(3);
    for (int row = 0; row < 3; ++row) {
        log.setCell(QsoColumn::Call, row, "CALL" + std::to_string(row));
    }
    log.insertRows(1, 1);
    EXPECT_EQ(log.rowCount(), 4);
    EXPECT_EQ(log.cell(QsoColumn::Call, 1), "");
    EXPECT_EQ(log.cell(QsoColumn::Call, 2), "CALL1");
    // Removing rows 0-1 drops CALL0 and the empty row inserted after it, so CALL1 moves up to row
    // 0.
    log.removeRows(0, 2);
    EXPECT_EQ(log.rowCount(), 2);
    EXPECT_EQ(log.cell(QsoColumn::Call, 0), "CALL1");
    // A count past the end is clipped, and the one row kept is empty.
    log.removeRows(0, 99);
    EXPECT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.cell(QsoColumn::Call, 0), "");
}

TEST(LogDocument, ReplaceRowsHandsBackTheOldRows) {
    LogDocument log;
    log.setCell(QsoColumn::Call, 0, "OH2ABC");
    QsoRows loaded;
    loaded.setCell(QsoColumn::Call, 1, "OH3XYZ");
    // The log takes the loaded rows with a row count of 2 and hands back the rows it held before.
    const QsoRows old = log.replaceRows(std::move(loaded), 2);
    EXPECT_EQ(old.cell(QsoColumn::Call, 0), "OH2ABC");
    EXPECT_EQ(log.cell(QsoColumn::Call, 1), "OH3XYZ");
    EXPECT_EQ(log.rowCount(), 2);
}

}  // namespace
}  // namespace lumivex
