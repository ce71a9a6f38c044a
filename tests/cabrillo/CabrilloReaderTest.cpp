/*
 * Tests the Cabrillo reader. ReadCabrilloLog turns a log's lines into a LoadedLog: header values,
 * a category item, the region code, one row per QSO line, the first date and mode, and counts of
 * lines read in other ways. The writer, through BuildCabrilloLog and CabrilloLogLines, gives the
 * lines that some tests read back. TagSearch, which finds tag values, is tested on its own.
 * WriteLoadedRows places the loaded rows in a LogDocument grid, and MatchRegionItem turns a region
 * code into a position in the list from RegionItems.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/LoadedRows.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/QsoLineParser.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/QsoColumns.h"
#include "log/core/StationLists.h"

namespace lumivex {
namespace {

// A QSO line in the writer's fixed-column layout, with blanks padding each field to its column.
const char* const kExampleLine =
    "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU";
// The nine grid cells this line gives, in grid order. The mode, the date and the own callsign are
// not among them, since the date and mode go to the log as a whole.
const QsoCells kExampleCells = {"3510",      "1805", "599", "001", "KE",
                                "THEIRCALL", "599",  "012", "UU"};
const QsoCells kEmptyCells = {};

// A reference to the list itself, so MatchRegionItem is tested against the same items the window
// offers.
const std::vector<std::string>& kRegionItems = RegionItems();

// Turns a braced list into a vector, so string literals and std::string values can be mixed in one
// list and the vector overload of ReadCabrilloLog is chosen.
std::vector<std::string> Lines(std::initializer_list<std::string> lines) {
    return lines;
}

// Round trip: station data and one grid row are written as Cabrillo lines and read back. Column 0
// is skipped because the reader never fills it.
TEST(cabrillo_Reader, LoadsWhatTheWriterWrote) {
    StationData station;
    station.contest = "NRAU SSB ";
    station.callsign = "OH2ABC";
    station.category = "SINGLE-OP NOVICE-TECH";
    station.operators = "OH2ABC OH2XYZ";
    station.name = "Matti \xc4nkk\xe4";
    station.address = {"Katu 1", "B 2", "00100 Helsinki"};
    station.email = "oh2abc@example.fi";
    station.soapbox = {"First line", "", "third", "fourth"};
    station.mode = "PH";
    station.date = "2017-09-23";
    LogDocument grid;
    for (int column = 1; column <= 9; ++column) {
        grid.setCell(column, 0, kExampleCells[static_cast<std::size_t>(column - 1)]);
    }
    std::vector<std::string> lines;
    grid.setStation(station);
    BuildCabrilloLog(grid, {CategoryBand::Band80m, 12}, lines);

    LoadedLog expected;
    expected.recognisedContest = RecognisedContest::None;
    expected.callsign = "OH2ABC";
    expected.operators = "OH2ABC OH2XYZ";
    // NOVICE-TECH as the power selects item 3, the same as in the category table below.
    expected.categoryItem = 3;
    expected.name = "Matti \xc4nkk\xe4";
    expected.address = station.address;
    expected.email = "oh2abc@example.fi";
    expected.contest = "NRAU SSB ";  // the trailing blank comes back
    expected.soapbox = station.soapbox;
    // The region code comes from the message field of the first QSO line.
    expected.regionCode = "KE";
    expected.rows = RowsOf({kExampleCells});
    expected.date = "2017-09-23";
    expected.mode = "PH";
    expected.qsoLines = 1;
    expected.startOfLog = true;
    EXPECT_EQ(ReadCabrilloLog(lines), expected);
}

// Backups of earlier versions wrote "OPERATORS:" without a blank and none of the computed
// lines; they load as a log written now does.
TEST(cabrillo_Reader, OldAndNewHeadersLoadTheSame) {
    // The old header has no blank after OPERATORS: and lacks the CATEGORY-MODE, CATEGORY-BAND,
    // CATEGORY-TRANSMITTER and CLAIMED-SCORE lines. The comparison at the end shows that none of
    // these change what is loaded.
    const std::vector<std::string> old = {
        "START-OF-LOG: 3.0",
        "CONTEST: NRAU CW",
        "CALLSIGN: OH2ABC",
        "CATEGORY-OPERATOR: SINGLE-OP",
        "CATEGORY-POWER: LOW",
        "OPERATORS:OH2ABC OH2XYZ",
        "NAME: Matti",
        "ADDRESS: Katu 1",
        "ADDRESS: ",
        "ADDRESS: 00100 Helsinki",
        "CREATED-BY: Lumivex V0.01",
        "EMAIL: oh2abc@example.fi",
        "SOAPBOX: one",
        "SOAPBOX: ",
        "SOAPBOX: ",
        "SOAPBOX: ",
        kExampleLine,
        "END-OF-LOG:",
    };
    const std::vector<std::string> now = {
        "START-OF-LOG: 3.0",
        "CONTEST: NRAU CW",
        "CALLSIGN: OH2ABC",
        "CATEGORY-OPERATOR: SINGLE-OP",
        "CATEGORY-MODE: CW",
        "CATEGORY-BAND: 80M",
        "CATEGORY-POWER: LOW",
        "CATEGORY-TRANSMITTER: ONE",
        "CLAIMED-SCORE: 6",
        "OPERATORS: OH2ABC OH2XYZ",
        "NAME: Matti",
        "ADDRESS: Katu 1",
        "ADDRESS: ",
        "ADDRESS: 00100 Helsinki",
        "CREATED-BY: Lumivex 0.50 beta",
        "EMAIL: oh2abc@example.fi",
        "SOAPBOX: one",
        "SOAPBOX: ",
        "SOAPBOX: ",
        "SOAPBOX: ",
        kExampleLine,
        "END-OF-LOG:",
    };
    const LoadedLog fromOld = ReadCabrilloLog(old);
    EXPECT_EQ(fromOld.operators, "OH2ABC OH2XYZ");
    // SINGLE-OP with LOW power is item 1.
    EXPECT_EQ(fromOld.categoryItem, 1);
    EXPECT_EQ(ReadCabrilloLog(now), fromOld);
}

// A log with no tags and no QSO lines still gives one empty row. Empty input gives the same
// result, except that startOfLog stays false.
TEST(cabrillo_Reader, MissingTagsGiveEmptyValuesAndOneEmptyRow) {
    const LoadedLog log = ReadCabrilloLog(Lines({"START-OF-LOG: 3.0", "END-OF-LOG:"}));
    LoadedLog expected;
    expected.rows = RowsOf({kEmptyCells});
    expected.startOfLog = true;
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(log.clearsRegion());
    expected.startOfLog = false;
    EXPECT_EQ(ReadCabrilloLog({}), expected);
}

// ADDRESS has three slots and SOAPBOX has four. Each repeated tag fills the next slot, and tags
// beyond the slots are dropped. For example, count 2 gives A1, A2, "" and S1, S2, "", "", while
// count 5 fills every slot and drops A4, A5 and S5.
TEST(cabrillo_Reader, RepeatedTagsNeverStartOver) {
    const std::vector<std::string> addresses = {"A1", "A2", "A3", "A4", "A5"};
    for (std::size_t count = 0; count <= addresses.size(); ++count) {
        SCOPED_TRACE(count);
        std::vector<std::string> lines = {"NAME: N"};
        for (std::size_t i = 0; i < count; ++i) {
            lines.push_back("ADDRESS: " + addresses[i]);
            lines.push_back("SOAPBOX: S" + std::to_string(i + 1));
        }
        const LoadedLog log = ReadCabrilloLog(lines);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(log.address[i], i < count ? addresses[i] : "");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(log.soapbox[i], i < count ? "S" + std::to_string(i + 1) : "");
        }
    }
}

TEST(cabrillo_Reader, FailedSearchLeavesTheNextOneAtTheEnd) {
    const auto lines = Lines({"ADDRESS: A1", "NAME: N", "ADDRESS: A2"});
    TagSearch search(lines);
    EXPECT_EQ(search.FindTag("ADDRESS:"), "A1");
    EXPECT_EQ(search.NextTagLine(), 1u);
    EXPECT_EQ(search.FindNextTag("ADDRESS:"), "A2");
    EXPECT_EQ(search.FindNextTag("ADDRESS:"), "");
    EXPECT_EQ(search.NextTagLine(), 3u);
    EXPECT_EQ(search.FindNextTag("NAME:"), "");  // no wrap to the first line
    EXPECT_EQ(search.FindTag("NAME:"), "N");
}

// Only a tag that opens a line counts. Leading blanks are skipped, the tag must be in capitals,
// and the value is split at the first colon. Trailing blanks are kept, and NAME and OPERATORS
// values are cut at 100 characters, so 120 letters load as 100.
TEST(cabrillo_Reader, TagsCountOnlyAtTheStartOfALine) {
    const std::string letters(120, 'x');
    const LoadedLog log = ReadCabrilloLog(Lines({
        "SOAPBOX: worked QSO: many, NAME: Pekka",
        "X-QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU",
        "callsign: oh2abc",
        "  EMAIL: indented@example.fi ",
        "NAME: " + letters,
        "OPERATORS:" + letters,
        "CALLSIGN:OH2ABC:extra",
    }));
    // The whole rest of the line is the soapbox text. The QSO: and NAME: inside it are not tags,
    // so the name comes only from the later NAME: line.
    EXPECT_EQ(log.soapbox[0], "worked QSO: many, NAME: Pekka");
    EXPECT_EQ(log.rows, RowsOf({kEmptyCells}));  // neither line is a QSO
    EXPECT_EQ(log.callsign, "OH2ABC:extra");     // small letters are no tag
    EXPECT_EQ(log.email, "indented@example.fi ");
    EXPECT_EQ(log.name, std::string(100, 'x'));  // the writer's blank after the colon is no part
    EXPECT_EQ(log.operators, std::string(100, 'x'));
}

// A contest is recognised only by its exact name in capitals, and a trailing blank is allowed. Any
// other text is kept as the contest but recognises nothing. PresetOf gives the list item, mode and
// RST that a recognised contest sets.
TEST(cabrillo_Reader, RecognisesTwoContests) {
    struct Case {
        const char* line;
        RecognisedContest recognised;
        const char* contest;
    };
    const Case cases[] = {
        {"CONTEST: VIITOSTEN-SYYSOTTELU-CW", RecognisedContest::ViitostenCw,
         "VIITOSTEN-SYYSOTTELU-CW"},
        {"CONTEST: VIITOSTEN-SYYSOTTELU-SSB ", RecognisedContest::ViitostenSsb,
         "VIITOSTEN-SYYSOTTELU-SSB "},
        {"CONTEST: viitosten-syysottelu-cw", RecognisedContest::None, "viitosten-syysottelu-cw"},
        {"CONTEST: NRAU CW", RecognisedContest::None, "NRAU CW"},
        {"START-OF-LOG: 3.0", RecognisedContest::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LoadedLog log = ReadCabrilloLog(Lines({c.line}));
        EXPECT_EQ(log.recognisedContest, c.recognised);
        EXPECT_EQ(log.contest, c.contest);
    }
    const auto cw = PresetOf(RecognisedContest::ViitostenCw);
    ASSERT_TRUE(cw);
    EXPECT_EQ(cw->contestItem, 3);
    EXPECT_EQ(cw->mode, "CW");
    EXPECT_EQ(cw->rst, "599");
    const auto ssb = PresetOf(RecognisedContest::ViitostenSsb);
    ASSERT_TRUE(ssb);
    EXPECT_EQ(ssb->contestItem, 4);
    EXPECT_EQ(ssb->mode, "PH");
    EXPECT_EQ(ssb->rst, "59");
    EXPECT_FALSE(PresetOf(RecognisedContest::None));
}

// The operator and power categories in any case, Cabrillo 2's one CATEGORY: line, and CHECKLOG;
// without an operator category the selection stays.
TEST(cabrillo_Reader, ChoosesTheCategory) {
    // item is the category list position, or nullopt when the selection is to stay as it was.
    struct Case {
        std::vector<std::string> lines;
        std::optional<int> item;
    };
    // Power decides among single operators: HIGH 0, LOW 1, QRP 2, NOVICE-TECH 3. Any MULTI
    // operator gives 4. An unknown power, a missing power, or a missing operator category all give
    // nullopt. Tags and values match in any case.
    const Case cases[] = {
        {{"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: HIGH"}, 0},
        {{"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: LOW"}, 1},
        {{"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: QRP"}, 2},
        {{"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: NOVICE-TECH"}, 3},
        {{"CATEGORY-OPERATOR: SINGLE-OP-ASSISTED", "CATEGORY-POWER: LOW"}, 1},
        {{"CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-POWER: LOW"}, 4},
        {{"CATEGORY-OPERATOR: single-op", "CATEGORY-POWER: low"}, 1},
        {{"category-operator: Single-Op", "Category-Power: Qrp"}, 2},
        {{"CATEGORY-OPERATOR: CHECKLOG", "CATEGORY-POWER: LOW"}, 1},
        {{"CATEGORY-OPERATOR: CHECKLOG"}, std::nullopt},
        {{"CATEGORY: SINGLE-OP ALL LOW"}, 1},
        {{"CATEGORY: single-op all qrp"}, 2},
        {{"CATEGORY: MULTI-ONE ALL HIGH"}, 4},
        {{"CATEGORY: CHECKLOG"}, std::nullopt},
        {{"CATEGORY-POWER: LOW"}, std::nullopt},
        {{"CONTEST: NRAU CW"}, std::nullopt},
        {{"CATEGORY-OPERATOR: ", "CATEGORY-POWER: LOW"}, std::nullopt},
        {{"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: MEDIUM"}, std::nullopt},
        {{"CATEGORY-OPERATOR: SINGLE-OP"}, std::nullopt},
        // The Cabrillo 3 lines win over a Cabrillo 2 line beside them.
        {{"CATEGORY: MULTI-ONE", "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-POWER: QRP"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        EXPECT_EQ(ReadCabrilloLog(c.lines).categoryItem, c.item);
    }
}

// The code is the message field of the first QSO line only. A fixed-column line with an empty
// field gives two blanks, not an empty code. An empty code clears the box, while a code that
// matches no item leaves the box unchanged.
TEST(cabrillo_Reader, OwnRegionFromTheFirstQso) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* code;
        RegionSelection selection;
    };
    const Case cases[] = {
        {"KE selects Keski-Suomi", {kExampleLine}, "KE", {RegionAction::Select, 1}},
        {"the first QSO counts",
         {"QSO: 3510 CW 2017-09-23 1805 OWNCALL 599 001 PM THEIRCALL 599 012 UU", kExampleLine},
         "PM",
         {RegionAction::Select, 10}},
        {"SA matches no item",
         {"QSO: 3510 CW 2017-09-23 1805 OWNCALL 599 001 SA THEIRCALL 599 012 UU"},
         "SA",
         {RegionAction::Unchanged, -1}},
        {"an empty message is two blanks",
         {"QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001      THEIRCALL    599   012   UU"},
         "  ",
         {RegionAction::Unchanged, -1}},
        {"no QSO line clears the box", {"NAME: N"}, "", {RegionAction::Clear, -1}},
        {"an empty first QSO line clears the box",
         {"QSO:", kExampleLine},
         "",
         {RegionAction::Clear, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedLog log = ReadCabrilloLog(c.lines);
        EXPECT_EQ(log.regionCode, c.code);
        EXPECT_EQ(log.clearsRegion(), log.regionCode.empty());
        EXPECT_EQ(MatchRegionItem(log.regionCode, kRegionItems), c.selection);
    }
    // Matching is exact and case-sensitive on the whole code, so "ke" and "K" select nothing. VA
    // is item 17.
    EXPECT_EQ(MatchRegionItem("ke", kRegionItems).action, RegionAction::Unchanged);
    EXPECT_EQ(MatchRegionItem("K", kRegionItems).action, RegionAction::Unchanged);
    EXPECT_EQ(MatchRegionItem("VA", kRegionItems), (RegionSelection{RegionAction::Select, 17}));
}

// Every line tagged QSO: becomes a row in file order, even an empty one or one of blanks. Lines
// between QSO lines add no rows.
TEST(cabrillo_Reader, EveryQsoLineGivesARow) {
    const LoadedLog log = ReadCabrilloLog(Lines({
        "QSO:",
        kExampleLine,
        "SOAPBOX: between",
        "QSO:   ",
        "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599 001 KE LAST 599 012 UU",
        "END-OF-LOG:",
    }));
    QsoCells last = kExampleCells;
    // Cell 5 is the worked station's callsign, the sixth of the nine cells.
    last[5] = "LAST";
    EXPECT_EQ(log.rows, RowsOf({kEmptyCells, kExampleCells, kEmptyCells, last}));
}

// Date and mode come from the first QSO line. Only CW and PH are taken as modes, so RY and the
// "Mode" placeholder give no mode while the date is still taken.
TEST(cabrillo_Reader, FirstQsoGivesDateAndMode) {
    struct Case {
        const char* what;
        std::string firstLine;
        std::optional<std::string> date;
        std::optional<std::string> mode;
    };
    const Case cases[] = {
        {"writer's layout", kExampleLine, "2017-09-23", "CW"},
        {"mode label before a contest was chosen",
         "QSO:  3510 Mode 2018-01-02 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU",
         "2018-01-02", std::nullopt},
        {"tokens", "QSO: 3510 PH 2019-02-03 1805 OWNCALL 59 001 KE THEIRCALL 59 012 UU",
         "2019-02-03", "PH"},
        {"other mode", "QSO: 3510 RY 2019-02-03 1805 OWNCALL 59 001 KE THEIRCALL 59 012 UU",
         "2019-02-03", std::nullopt},
        // A first line without a date leaves them to the next line that has one.
        {"fixed columns", "QSO: 3510 CW 2017-09-23 1805", "2017-09-23", "CW"},
        {"empty", "QSO:", "2017-09-23", "CW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedLog log = ReadCabrilloLog(Lines({c.firstLine, kExampleLine}));
        EXPECT_EQ(log.date, c.date);
        EXPECT_EQ(log.mode, c.mode);
    }
    // The short line gives a date when it is first, yet after an empty first line it gives neither
    // date nor mode. Only the full example line fills them in from the second line.
    const LoadedLog undated = ReadCabrilloLog(Lines({"QSO:", "QSO: 3510 CW 2017-09-23 1805"}));
    EXPECT_EQ(undated.date, std::nullopt);
    EXPECT_EQ(undated.mode, std::nullopt);
}

// The grid has 30 rows, and 10 are loaded, so it ends with 30 + 10 = 40 rows. The loaded rows
// overwrite rows 0 to 9, with the empty tenth row blanking OLD9. Rows 10 to 29 keep their old
// cells, and the added rows stay empty.
TEST(cabrillo_Reader, LoadedRowsOverwriteTheTopOfTheGridAndAddRows) {
    LogDocument grid;
    grid.setRowCount(30);
    for (int row = 0; row < 30; ++row) {
        grid.setCell(0, row, std::to_string(row));
        grid.setCell(6, row, "OLD" + std::to_string(row));
    }
    std::vector<QsoCells> rows(10, kExampleCells);
    rows[9] = kEmptyCells;
    WriteLoadedRows(grid, RowsOf(rows));
    EXPECT_EQ(grid.rowCount(), 40);
    EXPECT_EQ(grid.cell(6, 0), "THEIRCALL");
    EXPECT_EQ(grid.cell(0, 0), "0");  // the "#" column is not the reader's
    EXPECT_EQ(grid.cell(6, 9), "");
    EXPECT_EQ(grid.cell(6, 10), "OLD10");
    EXPECT_EQ(grid.cell(6, 29), "OLD29");
    EXPECT_EQ(grid.cell(1, 35), "");
}

// A contest across 0000 UTC: each QSO keeps the date of its line. The first line's date is the
// log's; the others that differ are the QSOs' own, and the writer gives the file back.
// A large log is read in parts side by side; each line must still read as it does in a small
// log, whichever part it falls in, and the rows, counts and header lines must join up at the
// cut: the first line of a tag counts, wherever it stands.
TEST(cabrillo_Reader, LargeLogReadsEachLineAsASmallLogDoes) {
    const std::vector<std::string> header = {"START-OF-LOG: 3.0", "CALLSIGN: OWNCALL",
                                             "ADDRESS: Head street"};
    // Each kind of QSO line is read the way the counts below track: empty, writer layout, another
    // date, by field, too long (kLongestQsoLine is exceeded), short, wide fields, and a layout
    // without region codes.
    const std::string kinds[] = {
        "QSO:",
        kExampleLine,
        "QSO:  3510 CW 2017-09-24 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU",
        "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599 001 KE LAST 599 012 UU",
        std::string(kExampleLine) + std::string(kLongestQsoLine, 'x'),
        "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599",
        "QSO: 14000 CW 2017-09-23 1805 OWNCALL 599 1234567 KE VERYLONGCALLSIGN 599 012 UU",
        "QSO: 14025 CW 2017-05-27 0001 OWNCALL       599 0001   OH2XYZ        599 0042",
    };
    constexpr int kQsos = 40000;
    // Row 0 is always a writer-layout line so the log's date and region come from it, and the last
    // row is always empty. Other rows cycle through the kinds by row % 8, so row 13 is kind 5.
    const auto kindOf = [](int row) { return row == 0 ? 1 : row == kQsos - 1 ? 0 : row % 8; };

    std::vector<QsoRows::Row> expected;
    std::vector<LoadedLog> small;
    // Each kind is read as the second QSO line of a small log, so its row 1 and its counts are
    // what the large log must match. The sum below can only equal the large log's counts if the
    // header and the example line add nothing to them.
    for (const std::string& line : kinds) {
        std::vector<std::string> lines = header;
        lines.push_back(kExampleLine);
        lines.push_back(line);
        small.push_back(ReadCabrilloLog(lines));
    }
    std::vector<std::string> lines = header;
    LoadedLog sum;
    for (int row = 0; row < kQsos; ++row) {
        lines.push_back(kinds[kindOf(row)]);
        // A soapbox line every 1000 rows puts tags between QSO lines in many parts. There are 40
        // such lines, so all four soapbox slots fill with the same text.
        if (row % 1000 == 999) {
            lines.push_back("SOAPBOX: between the QSOs");
        }
        // Tags near the end: the second CALLSIGN is ignored because the first one wins. EMAIL
        // appears only here and is taken, and the two addresses fill slots 1 and 2 after the
        // head's.
        if (row == kQsos - 2) {
            lines.insert(lines.end(), {"CALLSIGN: NOTFIRST", "ADDRESS: Tail street",
                                       "EMAIL: tail@example.org", "ADDRESS: Third street"});
        }
        const LoadedLog& one = small[static_cast<std::size_t>(kindOf(row))];
        sum.fixedColumnLines += one.fixedColumnLines;
        sum.otherLayoutLines += one.otherLayoutLines;
        sum.cutLines += one.cutLines;
    }
    lines.push_back("END-OF-LOG:");

    const LoadedLog log = ReadCabrilloLog(LogLines(lines));
    ASSERT_EQ(log.rows.count, kQsos);
    EXPECT_EQ(log.callsign, "OWNCALL");
    EXPECT_EQ(log.email, "tail@example.org");
    EXPECT_EQ(log.address[0], "Head street");
    EXPECT_EQ(log.address[1], "Tail street");
    EXPECT_EQ(log.address[2], "Third street");
    EXPECT_EQ(log.soapbox[3], "between the QSOs");
    int dated = 0;
    for (int row = 0; row < kQsos; ++row) {
        const QsoRows& one = small[static_cast<std::size_t>(kindOf(row))].rows.cells;
        ASSERT_EQ(log.rows.cells.row(row), one.row(1)) << "row " << row;
        // The small logs' first rows carry the log's own date, so only kinds with another date
        // (2017-09-24, 2017-05-27) add dated rows.
        dated += one.datedRows();
    }
    EXPECT_EQ(log.rows.cells.datedRows(), dated);
    EXPECT_EQ(log.fixedColumnLines, sum.fixedColumnLines);
    EXPECT_EQ(log.otherLayoutLines, sum.otherLayoutLines);
    EXPECT_EQ(log.cutLines, sum.cutLines);
    // Each kind of reading is among the lines.
    EXPECT_GT(sum.fixedColumnLines, 0u);
    EXPECT_GT(sum.otherLayoutLines, 0u);
    EXPECT_GT(sum.cutLines, 0u);
}

// QSOs on each side of 0000 UTC. The first line's date, 2026-12-13, becomes the log's. Rows on
// that date leave the date cell empty, and rows on 2026-12-14 keep it.
TEST(cabrillo_Reader, QsosKeepTheirOwnDates) {
    const std::vector<std::string> lines = {
        "START-OF-LOG: 3.0",
        "CALLSIGN: OH2ABC",
        "QSO:  3510 CW 2026-12-13 2358 OH2ABC       599   001   KE OH1AA        599   012   UU",
        "QSO:  3512 CW 2026-12-14 0001 OH2ABC       599   002   KE OH2BB        599   013   VA",
        "QSO:  3514 CW 2026-12-13 2359 OH2ABC       599   003   KE OH3CC        599   014   PM",
        "QSO:  3516 CW 2026-12-14 0002 OH2ABC       599   004   KE OH4DD        599   015   KE",
        "END-OF-LOG:",
    };
    const LoadedLog loaded = ReadCabrilloLog(lines);
    EXPECT_EQ(loaded.date, "2026-12-13");
    const char* const ownDates[] = {"", "2026-12-14", "", "2026-12-14"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(loaded.rows.cells.cell(QsoColumn::Date, row), ownDates[row]) << "row " << row;
    }
    EXPECT_EQ(loaded.rows.cells.datedRows(), 2);

    // The loaded rows are written back with the log's date and mode set from the load. The four
    // QSO lines then come out exactly as they were read.
    LogDocument log;
    StationData station;
    station.callsign = "OH2ABC";
    station.mode = "CW";
    station.date = *loaded.date;
    log.setStation(station);
    WriteLoadedRows(log, loaded.rows);
    EXPECT_TRUE(log.hasOwnDates());
    const std::vector<std::string> written = CabrilloLogLines(log, {});
    const auto qsos = std::find_if(written.begin(), written.end(), [](const std::string& line) {
        return line.starts_with("QSO:");
    });
    // Guards the slice below, which takes four lines from the first QSO line.
    ASSERT_GE(written.end() - qsos, 4);
    EXPECT_EQ(std::vector<std::string>(qsos, qsos + 4),
              std::vector<std::string>(lines.begin() + 2, lines.begin() + 6));

    // A log of one date keeps none of its own.
    const LoadedLog oneDate = ReadCabrilloLog({lines[0], lines[1], lines[2], lines[4]});
    EXPECT_EQ(oneDate.rows.cells.datedRows(), 0);
}

}  // namespace
}  // namespace lumivex
