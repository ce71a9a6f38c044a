/*
 * Checks ComputeScore, which turns the rows of a LogDocument into the 15-line score report. A row
 * is a QSO only when its frequency and its call are both non-blank. Frequencies below 4000 go to
 * 80 m and the rest to 40 m. The received code is trimmed, cut to two bytes and matched against
 * the first MultCount table codes. Each slot counts once per band, and the own region is listed
 * but not counted. The total is all points times all multipliers. WorkedTables receives the slots
 * worked on each band in this run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {
namespace {

// One grid row. The call has a non-blank default, so a row counts as a QSO unless a case blanks
// the call.
struct Qso {
    std::string frequency;
    std::string received;
    std::string call = "OH1AA";
};

// The log as the score reads it with `ownRegion` in the own-region box.
LogDocument WithOwnRegion(LogDocument log, std::string ownRegion) {
    // Only ownRegion changes; the rest of the station data is stored back as it was.
    StationData station = log.station();
    station.ownRegion = std::move(ownRegion);
    log.setStation(std::move(station));
    return log;
}

LogDocument MakeGrid(const std::vector<Qso>& qsos) {
    LogDocument grid;
    grid.setRowCount(static_cast<int>(qsos.size()));
    for (std::size_t row = 0; row < qsos.size(); ++row) {
        // Column 1 holds the frequency, column 9 the received code and column 6 the call: the
        // three columns the score reads.
        grid.setCell(1, static_cast<int>(row), qsos[row].frequency);
        grid.setCell(9, static_cast<int>(row), qsos[row].received);
        grid.setCell(6, static_cast<int>(row), qsos[row].call);
    }
    return grid;
}

// Loads the contests in order onto one table, so a later load meets the slots an earlier one left.
// An empty list leaves a fresh table with no codes and zero points per QSO.
MultiplierTable LoadedTable(const std::vector<std::string>& contests) {
    MultiplierTable table;
    for (const std::string& contest : contests) {
        LoadMultiplierTable(table, contest);
    }
    return table;
}

// The report whose lines 1, 2, 6, 8, 9, 10, 12, 13 and 15 never change.
std::vector<std::string> Report(std::string line40, std::string line80, std::string lineAll,
                                std::string total, std::string list40, std::string list80) {
    return {"Band  QSO   Mults  Points",
            "====  ====  =====  ======",
            line40,
            line80,
            lineAll,
            "",
            "Total: " + total,
            "",
            "",
            "Mults 40m:",
            list40,
            "",
            "Mults 80m:",
            list80,
            ""};
}

// Traced: the 80 m rows give KE twice and AL, which is the own region, so 3 QSOs, 1 multiplier and
// 6 points. The 40 m rows give VA and SM, which is not in the Finnish table, so 2 QSOs, 1
// multiplier and 4 points. The total is 10 points times 2 multipliers, which is 20.
TEST(scoring_ScoreReport, WorkedExampleLineByLine) {
    const LogDocument grid =
        MakeGrid({{"3510", "KE"}, {"3520", "KE"}, {"3530", "AL"}, {"7010", "VA"}, {"7020", "SM"}});
    WorkedTables worked;
    const std::vector<std::string> expected = {"Band  QSO   Mults  Points",  //
                                               "====  ====  =====  ======",  //
                                               " 40m     2      1      4",   //
                                               " 80m     3      1      6",   //
                                               " All     5      2     10",   //
                                               "",
                                               "Total: 20",
                                               "",
                                               "",
                                               "Mults 40m:",
                                               "VA ",
                                               "",
                                               "Mults 80m:",
                                               "AL KE ",
                                               ""};
    EXPECT_EQ(ComputeScore(WithOwnRegion(grid, "AL Ahvenanmaa"), LoadedTable({"SRAL"}), worked),
              expected);
}

// Frequencies are read as whole integers. Leading blanks, a 0x prefix and leading zeros are
// accepted. A negative value is below 4000 and so lands on 80 m, while 14010 and 28500 land on 40
// m.
TEST(scoring_ScoreReport, TableOfGrids) {
    struct Case {
        const char* name;
        std::vector<std::string> contests;  // the logs loaded in this run, in order
        std::string ownRegion;
        std::vector<Qso> qsos;
        std::vector<std::string> report;
    };
    // Lists print the worked slots in table order, not in the order worked, as 'PM VA' and 'HM LM'
    // show. A code worked on both bands counts once on each, so All can hold more multipliers than
    // there are distinct codes. A row with a blank call is not parsed at all, which is why 'not
    // read' raises no error.
    const Case cases[] = {
        {"empty grid",
         {"SRAL"},
         "AL Ahvenanmaa",
         {},
         Report(" 40m     0      0      0", " 80m     0      0      0", " All     0      0      0",
                "0", "", "")},
        {"rows without a frequency are skipped",
         {"SRAL"},
         "",
         {{"", "KE"}, {"  ", "VA"}, {"\t", "PM"}},
         Report(" 40m     0      0      0", " 80m     0      0      0", " All     0      0      0",
                "0", "", "")},
        {"rows that the Cabrillo log leaves out are no QSOs",
         {"SRAL"},
         "",
         {{"3510", "KE", ""}, {"7010", "VA", " \t"}, {"not read", "PM", ""}, {"3520", "PM"}},
         Report(" 40m     0      0      0", " 80m     1      1      2", " All     1      1      2",
                "2", "", "PM ")},
        {"no table loaded yet counts QSOs only",
         {},
         "AL",
         {{"3510", "KE"}, {"7010", "VA"}, {"7020", ""}},
         Report(" 40m     2      0      0", " 80m     1      0      0", " All     3      0      0",
                "0", "", "")},
        {"3999 is 80 m, 4000 is 40 m",
         {"SRAL"},
         "",
         {{"3999", "KE"}, {"4000", "VA"}},
         Report(" 40m     1      1      2", " 80m     1      1      2", " All     2      2      4",
                "8", "VA ", "KE ")},
        {"negative is 80 m, higher bands are 40 m",
         {"SRAL"},
         "",
         {{"-3510", "KE"}, {"14010", "VA"}, {"28500", "PM"}},
         Report(" 40m     2      2      4", " 80m     1      1      2", " All     3      3      6",
                "18", "PM VA ", "KE ")},
        {"leading blank of a frequency is read",
         {"SRAL"},
         "",
         {{"  7010", "KE"}},
         Report(" 40m     1      1      2", " 80m     0      0      0", " All     1      1      2",
                "2", "KE ", "")},
        {"hexadecimal and long frequencies are read as numbers too",
         {"SRAL"},
         "",
         {{"0x1000", "KE"}, {"000003999", "VA"}, {"0000004000", "PM"}},
         Report(" 40m     2      2      4", " 80m     1      1      2", " All     3      3      6",
                "18", "KE PM ", "VA ")},
        {"received code trimmed and cut to two characters",
         {"SRAL"},
         "",
         {{"3510", "KE1"}, {"3520", " \tPM Pirkanmaa "}},
         Report(" 40m     0      0      0", " 80m     2      2      4", " All     2      2      4",
                "8", "", "KE PM ")},
        {"small letters and one letter match nothing",
         {"SRAL"},
         "",
         {{"3510", "ke"}, {"3520", "Ke"}, {"3530", "K"}, {"3540", ""}},
         Report(" 40m     0      0      0", " 80m     4      0      8", " All     4      0      8",
                "0", "", "")},
        {"a code worked several times and on both bands",
         {"SRAL"},
         "",
         {{"3510", "KE"}, {"3520", "KE"}, {"7010", "KE"}, {"7020", "KE"}, {"3530", "PM"}},
         Report(" 40m     2      1      4", " 80m     3      2      6", " All     5      3     10",
                "30", "KE ", "KE PM ")},
        {"own region received is listed but not counted",
         {"SRAL"},
         "KE Keski-Suomi",
         {{"3510", "KE"}, {"7010", "KE"}, {"7020", "VA"}},
         Report(" 40m     2      1      4", " 80m     1      0      2", " All     3      1      6",
                "6", "KE VA ", "KE ")},
        {"empty own region counts every code",
         {"SRAL"},
         "",
         {{"3510", "AL"}, {"3520", "KE"}},
         Report(" 40m     0      0      0", " 80m     2      2      4", " All     2      2      4",
                "8", "", "AL KE ")},
        {"own region of the Pirkanmaa and Satakunta item is PM",
         {"SRAL"},
         "PM Pirkanmaa SA Satakunta",
         {{"3510", "SA"}, {"3520", "PM"}, {"3530", "KL"}},
         Report(" 40m     0      0      0", " 80m     3      1      6", " All     3      1      6",
                "6", "", "KL PM ")},
        {"NRAU table from its first slot to its last",
         {"NRAU SSB "},
         "AL Ahvenanmaa",
         {{"3510", "LM"}, {"3520", "HM"}, {"7010", "AL"}, {"7020", "SM"}},
         Report(" 40m     2      0      4", " 80m     2      2      4", " All     4      2      8",
                "16", "AL ", "HM LM ")},
        {"NRAU codes left over from an earlier load match nothing",
         {"NRAU", "SRAL"},
         "",
         {{"3510", "SV"}, {"3520", "LM"}, {"3530", ""}, {"3540", "VA"}},
         Report(" 40m     0      0      0", " 80m     4      1      8", " All     4      1      8",
                "8", "", "VA ")},
    };
    // Each case gets fresh WorkedTables. The own region is matched by its first two characters
    // only, so 'PM Pirkanmaa SA Satakunta' excludes PM but not SA, and an empty box excludes
    // nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkedTables worked;
        EXPECT_EQ(ComputeScore(WithOwnRegion(MakeGrid(c.qsos), c.ownRegion),
                               LoadedTable(c.contests), worked),
                  c.report);
    }
}

// 50000 identical 40 m rows give 100000 points times 1 multiplier. Numbers wider than their column
// push the rest of the line right instead of being cut.
TEST(scoring_ScoreReport, WiderCountWidensItsLine) {
    const LogDocument grid = MakeGrid(std::vector<Qso>(50000, {"7010", "VA"}));
    WorkedTables worked;
    EXPECT_EQ(ComputeScore(WithOwnRegion(grid, ""), LoadedTable({"SRAL"}), worked),
              Report(" 40m  50000      1  100000", " 80m     0      0      0",
                     " All  50000      1  100000", "100000", "VA ", ""));
}

// After setRowCount(1) only row 0 is within the row count. The cells written further down,
// including the unparseable 'bad', never reach the report.
TEST(scoring_ScoreReport, ReadsOnlyTheRowsOfTheGrid) {
    LogDocument grid = MakeGrid({{"3510", "KE"}, {"3520", "PM"}});
    grid.setCell(1, 2, "7010");  // beyond the last row
    grid.setCell(9, 2, "VA");
    grid.setCell(1, 3, "bad");
    grid.setRowCount(1);
    WorkedTables worked;
    EXPECT_EQ(ComputeScore(WithOwnRegion(grid, ""), LoadedTable({"SRAL"}), worked),
              Report(" 40m     0      0      0", " 80m     1      1      2",
                     " All     1      1      2", "2", "", "KE "));
}

// The same WorkedTables is passed to both runs. The second run must clear what the first set: HM
// at NRAU slot 0 on 40 m and LM at slot 133 on 80 m. It must then record KE at its NRAU slot, 53.
TEST(scoring_ScoreReport, EveryRunStartsAfresh) {
    WorkedTables worked;
    const MultiplierTable table = LoadedTable({"NRAU"});
    ComputeScore(MakeGrid({{"3510", "LM"}, {"7010", "HM"}}), table, worked);
    EXPECT_EQ(ComputeScore(MakeGrid({{"3510", "KE"}}), table, worked),
              Report(" 40m     0      0      0", " 80m     1      1      2",
                     " All     1      1      2", "2", "", "KE "));
    EXPECT_EQ(worked.Worked80[53], MultCode("KE"));
    EXPECT_TRUE(worked.Worked80[133].empty());
    EXPECT_TRUE(worked.Worked40[0].empty());
}

// A trailing blank, a leading tab, a decimal point or letters make the frequency unreadable.
// ComputeScore then throws ConversionError quoting the text, after the row before it has already
// been written into WorkedTables.
TEST(scoring_ScoreReport, FrequencyThatIsNoIntegerStopsTheRun) {
    struct Case {
        std::string frequency;
        std::string message;
    };
    const Case cases[] = {
        {"3510 ", "'3510 ' is not a valid integer value"},
        {"\t3510", "'\t3510' is not a valid integer value"},
        {"3510.5", "'3510.5' is not a valid integer value"},
        {"QRM", "'QRM' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        const LogDocument grid = MakeGrid({{"3510", "KE"}, {c.frequency, "VA"}, {"7010", "PM"}});
        WorkedTables worked;
        try {
            ComputeScore(WithOwnRegion(grid, ""), LoadedTable({"SRAL"}), worked);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(worked.Worked80[1], MultCode("KE"));  // rows before it were counted
        EXPECT_TRUE(worked.Worked40[10].empty());       // rows after it were not
    }
}

}  // namespace
}  // namespace lumivex
