// The log as the program sends it, against golden files: the header with the lines worked out
// from the score and the bands, and the same log read back and written again.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/LogSession.h"
#include "app/core/SentLog.h"
#include "log/core/StationLists.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {
namespace {

using Cells = std::array<const char*, 9>;  // columns 1 to 9

// LUMIVEX_TEST_DATA is a macro the build must define; golden logs sit in its "sent" subfolder.
std::string GoldenFile(const std::string& name) {
    return std::string(LUMIVEX_TEST_DATA) + "/sent/" + name;
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps each CR LF as stored, so the comparison with FileBytes is byte for byte.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string FileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    // Every line ends with CR LF, the last one too, to match the golden files.
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// Callsign, name, address, email and soapbox are the same for every case; only contest, category,
// operators, mode and own region vary.
StationData Station(const char* contest, const char* category, const char* operators,
                    const char* mode, const char* ownRegion) {
    StationData station = StationAtStart();
    station.contest = contest;
    station.callsign = "OH2ABC";
    station.category = category;
    station.operators = operators;
    station.name = "P\xe4ivi Virtanen";
    station.address = {"Radiotie 1", "00100 Helsinki", "Finland"};
    station.email = "oh2abc@example.fi";
    station.soapbox = {"Kiitos kaikille!", "", "", ""};
    station.mode = mode;
    station.ownRegion = ownRegion;
    return station;
}

LogDocument Log(StationData station, const std::vector<Cells>& rows) {
    LogDocument log;
    log.setStation(std::move(station));
    log.setRowCount(static_cast<int>(rows.size()) + 1);  // and the empty row below them
    // Element i of each Cells array goes to column i+1. Column 0 stays empty for the row number
    // that building the log fills in.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 1; column <= 9; ++column) {
            log.setCell(column, static_cast<int>(row),
                        rows[row][static_cast<std::size_t>(column - 1)]);
        }
    }
    return log;
}

// A golden file name, the log that must produce it, and the band and claimed score expected from
// ClaimsOf.
struct Case {
    const char* golden;
    LogDocument log;
    CabrilloClaims claims;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back(
        {"single-op-cw-80m.log",
         Log(Station("KALAKUKKOKILPAILU CW", "SINGLE-OP LOW", "OH2ABC", "CW", "PS Pohjois-Savo"),
             {{"3510", "1805", "599", "001", "PS", "OH1AA", "599", "012", "KE"},
              {"3520", "1806", "599", "002", "PS", "OH3BB", "599", "007", "PM"},
              {"3530", "1809", "599", "003", "PS", "OH6CC/P", "599", "021", "KE"},
              // A frequency alone is no QSO: not written, not scored.
              {"7010", "", "", "", "", "", "", "", ""}}),
         {CategoryBand::Band80m, 12}});
    // The contest name ends in a space, and the QSOs are on both 80 m and 40 m, so the expected
    // band is All.
    cases.push_back({"multi-op-ssb-both-bands.log",
                     Log(Station("NRAU SSB ", "MULTI-OP HIGH", "OH2ABC OH2XYZ", "PH", "UU Uusimaa"),
                         {{"3700", "0702", "59", "001", "UU", "SM5AAA", "59", "012", "HM"},
                          {"7050", "0705", "59", "002", "UU", "LA1BB", "57", "044", "OF"},
                          {"3710", "0707", "59", "003", "UU", "OZ7CC", "59", "003", "NJ"},
                          {"7060", "0710", "59", "004", "UU", "OH1DD", "59", "031", "KE"}}),
                     {CategoryBand::All, 32}});
    // The second frequency has the letter O in place of a zero, and the expected claimed score is
    // nullopt, not a number.
    cases.push_back({"score-not-computed.log",
                     Log(Station("NRAU CW", "SINGLE-OP QRP", "OH2ABC", "CW", "UU Uusimaa"),
                         {{"3510", "1805", "599", "001", "UU", "SM5AAA", "599", "012", "HM"},
                          {"351O", "1806", "599", "002", "UU", "LA1BB", "599", "044", "OF"}}),
                     {CategoryBand::All, std::nullopt}});
    // A log with no rows at all claims band None and a score of 0.
    cases.push_back({"empty.log", Log(StationAtStart(), {}), {CategoryBand::None, 0}});
    return cases;
}

TEST(app_SentLog, GoldenHeaders) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.golden);
        const MultiplierTable table = MultiplierTableOf(c.log);
        EXPECT_EQ(ClaimsOf(c.log, table), c.claims);
        const std::vector<std::string> lines = SentLogLines(c.log, table);
        EXPECT_EQ(FileBytes(lines), ReadBytes(GoldenFile(c.golden)));
        // Read back as a start reads its backup, it writes the same log again.
        LogSession started;
        // The golden file is read back the way a start reads its backup; writing it again must
        // give the same lines, which shows the round trip loses nothing.
        started.startWithFile(GoldenFile(c.golden));
        EXPECT_EQ(started.cabrilloLines(), lines);
    }
}

// The claimed score is the total of the "Score" tab's report for the same log.
TEST(app_SentLog, ClaimedScoreIsTheReportsTotal) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.golden);
        // A case without a computed score has no total to compare, so it is skipped.
        if (!c.claims.claimedScore) {
            continue;
        }
        WorkedTables worked;
        const std::vector<std::string> report =
            ComputeScore(c.log, MultiplierTableOf(c.log), worked);
        ASSERT_GT(report.size(), 6u);
        EXPECT_EQ(report[6], "Total: " + std::to_string(*c.claims.claimedScore));
    }
}

TEST(app_SentLog, BuildingNumbersTheRowsWritten) {
    LogDocument log = Cases().front().log;
    // The vector already holds a stale line, yet the result equals SentLogLines, so BuildSentLog
    // replaces the contents instead of appending.
    std::vector<std::string> lines = {"left over"};
    BuildSentLog(log, MultiplierTableOf(log), lines);
    EXPECT_EQ(lines, SentLogLines(log, MultiplierTableOf(log)));
    // The first case has five rows: three QSOs numbered 1 to 3, the frequency-only row and the
    // empty row below, both left unnumbered.
    const std::vector<std::string> numbers = {"1", "2", "3", "", ""};
    for (int row = 0; row < log.rowCount(); ++row) {
        EXPECT_EQ(log.cell(0, row), numbers[static_cast<std::size_t>(row)]) << "row " << row;
    }
}

}  // namespace
}  // namespace lumivex
