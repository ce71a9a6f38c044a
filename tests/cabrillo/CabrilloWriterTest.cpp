/*
 * Tests for the Cabrillo log writer. The tests cover the header built from StationData and
 * CabrilloClaims, the split of a category into operator and power, the formatting of QSO lines
 * from grid rows, and the choice and renumbering of written rows. They also cover output as whole
 * lines, held lines and pieces of text, including claims that are computed only when asked for.
 * Each test fills a LogDocument with setCell(column, row, text), where column 0 takes the QSO
 * number and columns 1 to 9 the QSO cells, and compares the writer's output with exact strings.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "cabrillo/core/CabrilloWriter.h"

namespace lumivex {
namespace {

// A station with no callsign and the mode "Mode", which yields no CATEGORY-MODE line, so the
// header shows only what the category and fixed fields give.
StationData FirstStartStation() {
    StationData station;
    station.contest = "CCF-JOULU-SPRINT CW";
    station.category = "SINGLE-OP HIGH";
    station.mode = "Mode";
    station.date = "2017-09-23";
    return station;
}

// Adds the own call and CW; QsoLine takes mode, date and own call from the station, not from the
// row.
StationData ExampleStation() {
    StationData station = FirstStartStation();
    station.callsign = "OWNCALL";
    station.mode = "CW";
    return station;
}

// Fills columns 1 to 9 from cells[column - 1], leaving column 0, the QSO number, as it was.
void SetRow(LogDocument& grid, int row, const std::array<std::string, 9>& cells) {
    for (int column = 1; column <= 9; ++column) {
        grid.setCell(column, row, cells[static_cast<std::size_t>(column - 1)]);
    }
}

// As the cases below name them, column 1 is the frequency, 6 the worked call, 8 a number and 9 the
// received message.
const std::array<std::string, 9> kExampleRow = {"3510",      "1805", "599", "001", "KE",
                                                "THEIRCALL", "599",  "012", "UU"};

TEST(cabrillo_Writer, FirstStartGivesTheHeaderAndTheEnd) {
    LogDocument grid;
    grid.setRowCount(5);
    for (int row = 0; row < 5; ++row) {
        grid.setCell(0, row, std::to_string(row + 1));
    }
    // The leftover empty string is absent from the expected lines, so BuildCabrilloLog replaces
    // the vector's contents rather than appending.
    std::vector<std::string> lines = {""};
    grid.setStation(FirstStartStation());
    BuildCabrilloLog(grid, {}, lines);
    // No mode yet, no band without a QSO and no claimed score given.
    const std::vector<std::string> expected = {
        "START-OF-LOG: 3.0",
        "CONTEST: CCF-JOULU-SPRINT CW",
        "CALLSIGN: ",
        "CATEGORY-OPERATOR: SINGLE-OP",
        "CATEGORY-POWER: HIGH",
        "CATEGORY-TRANSMITTER: ONE",
        "OPERATORS: ",
        "NAME: ",
        "ADDRESS: ",
        "ADDRESS: ",
        "ADDRESS: ",
        "CREATED-BY: Lumivex 0.50 beta",
        "EMAIL: ",
        "SOAPBOX: ",
        "SOAPBOX: ",
        "SOAPBOX: ",
        "SOAPBOX: ",
        "END-OF-LOG:",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(grid.cell(0, 0), "1");  // no row written, none renumbered
}

// Fields are copied as given: a trailing blank, a lower-case call, a leading blank, non-ASCII
// bytes and empty address or soapbox lines all stay.
TEST(cabrillo_Writer, HeaderCarriesEveryFieldWhole) {
    StationData station = FirstStartStation();
    station.contest = "NRAU SSB ";
    station.callsign = "oh2abc/p";
    station.category = "MULTI-OP HIGH";
    station.operators = "OH2ABC OH2XYZ";
    station.name = " Matti \xc4nkk\xe4";
    station.address = {"Katu 1", "", "00100 Helsinki"};
    station.email = "x@y.fi";
    station.soapbox = {"one", "", "three", "four"};
    std::vector<std::string> header;
    WriteCabrilloHeader(station, {}, header);
    // Sixteen lines, because MULTI-OP drops CATEGORY-TRANSMITTER from the seventeen lines the
    // first test's header has between START-OF-LOG and END-OF-LOG.
    ASSERT_EQ(header.size(), 16u);
    EXPECT_EQ(header[1], "CONTEST: NRAU SSB ");
    EXPECT_EQ(header[2], "CALLSIGN: oh2abc/p");
    EXPECT_EQ(header[3], "CATEGORY-OPERATOR: MULTI-OP");
    EXPECT_EQ(header[4], "CATEGORY-POWER: HIGH");
    EXPECT_EQ(header[5], "OPERATORS: OH2ABC OH2XYZ");
    EXPECT_EQ(header[6], "NAME:  Matti \xc4nkk\xe4");
    EXPECT_EQ(header[7], "ADDRESS: Katu 1");
    EXPECT_EQ(header[8], "ADDRESS: ");
    EXPECT_EQ(header[9], "ADDRESS: 00100 Helsinki");
    EXPECT_EQ(header[11], "EMAIL: x@y.fi");
    EXPECT_EQ(header[13], "SOAPBOX: ");
    EXPECT_EQ(header[15], "SOAPBOX: four");
}

// The lines that depend on the mode, the category and what the caller claims, in their places
// between CATEGORY-OPERATOR and OPERATORS.
TEST(cabrillo_Writer, ComputedLinesStandInTheirPlaces) {
    // Each case names a mode, a category and claims, and gives the exact header lines expected
    // from index 3 on.
    struct Case {
        const char* what;
        const char* mode;
        const char* category;
        CabrilloClaims claims;
        std::vector<std::string> lines;  // from CATEGORY-OPERATOR to OPERATORS
    };
    // The cases show how each input changes the header: PH becomes SSB and lower-case cw gives no
    // mode line. CATEGORY-TRANSMITTER appears only for SINGLE-OP here, Band None gives no band
    // line, and a score of 0 or -5 is still printed.
    const Case cases[] = {
        {"single-op CW on 80 m",
         "CW",
         "SINGLE-OP LOW",
         {CategoryBand::Band80m, 1234},
         {"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-MODE: CW", "CATEGORY-BAND: 80M",
          "CATEGORY-POWER: LOW", "CATEGORY-TRANSMITTER: ONE", "CLAIMED-SCORE: 1234",
          "OPERATORS: "}},
        {"multi-op SSB on both bands",
         "PH",
         "MULTI-OP HIGH",
         {CategoryBand::All, 0},
         {"CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-MODE: SSB", "CATEGORY-BAND: ALL",
          "CATEGORY-POWER: HIGH", "CLAIMED-SCORE: 0", "OPERATORS: "}},
        {"40 m, no score, a mode of small letters",
         "cw",
         "SINGLE-OP QRP",
         {CategoryBand::Band40m, std::nullopt},
         {"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-BAND: 40M", "CATEGORY-POWER: QRP",
          "CATEGORY-TRANSMITTER: ONE", "OPERATORS: "}},
        {"a category of its own",
         "CW",
         "CHECKLOG",
         {CategoryBand::None, -5},
         {"CATEGORY-OPERATOR: CHECKLOG", "CATEGORY-MODE: CW",
          "CATEGORY-POWER: ", "CLAIMED-SCORE: -5", "OPERATORS: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StationData station = ExampleStation();
        station.mode = c.mode;
        station.category = c.category;
        std::vector<std::string> header;
        WriteCabrilloHeader(station, c.claims, header);
        ASSERT_GE(header.size(), 3 + c.lines.size());
        EXPECT_EQ(std::vector<std::string>(
                      header.begin() + 3,
                      header.begin() + 3 + static_cast<std::ptrdiff_t>(c.lines.size())),
                  c.lines);
        // After OPERATORS come NAME, three ADDRESS lines, CREATED-BY, EMAIL and four SOAPBOX
        // lines, ten in all; 3 + ten = 13.
        EXPECT_EQ(header.size(), 13 + c.lines.size());
    }
}

// In the last case no blank follows SINGLE-OP: the operator stops at nine characters and the power
// takes the next fifteen, X through N.
TEST(cabrillo_Writer, CategorySplitsByCharacterPosition) {
    struct Case {
        const char* category;
        const char* operatorCategory;
        const char* power;
    };
    const Case cases[] = {
        {"SINGLE-OP HIGH", "SINGLE-OP", "HIGH"},
        {"SINGLE-OP LOW", "SINGLE-OP", "LOW"},
        {"SINGLE-OP QRP", "SINGLE-OP", "QRP"},
        {"SINGLE-OP NOVICE-TECH", "SINGLE-OP", "NOVICE-TECH"},
        {"MULTI-OP HIGH", "MULTI-OP", "HIGH"},
        {"", "", ""},
        {"SINGLE-OP", "SINGLE-OP", ""},
        {"CHECKLOG", "CHECKLOG", ""},
        {"SINGLE-OPXABCDEFGHIJKLMNOPQRS", "SINGLE-OP", "XABCDEFGHIJKLMN"},  // power cut to 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(CategoryOperator(c.category), c.operatorCategory);
        EXPECT_EQ(CategoryPower(c.category), c.power);
        StationData station = FirstStartStation();
        station.category = c.category;
        std::vector<std::string> header;
        WriteCabrilloHeader(station, {}, header);
        EXPECT_EQ(header[3], std::string("CATEGORY-OPERATOR: ") + c.operatorCategory);
        EXPECT_EQ(header[4], std::string("CATEGORY-POWER: ") + c.power);
    }
}

// The frequency is right-aligned in five characters (" 3510"), and each call is padded to
// thirteen, THEIRCALL with four blanks, giving 85 characters.
TEST(cabrillo_Writer, ExampleLine) {
    LogDocument grid;
    SetRow(grid, 0, kExampleRow);
    const std::string line = QsoLine(ExampleStation(), grid.rows(), 0);
    EXPECT_EQ(line,
              "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   "
              "UU");
    EXPECT_EQ(line.size(), 85u);
}

// A value longer than its field widens it and shifts what follows; empty or blank-padded cells are
// written as they are.
TEST(cabrillo_Writer, WidthsAreMinimumsAndNothingIsTrimmed) {
    struct Case {
        const char* what;
        int column;  // 0: the mode
        const char* value;
        const char* line;
    };
    const Case cases[] = {
        {"mode before a contest is chosen", 0, "Mode",
         "QSO:  3510 Mode 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU"},
        {"five-digit frequency fills its field", 1, "14025",
         "QSO: 14025 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU"},
        {"13-character call pushes the rest", 6, "THEIRCALL/QRP",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL/QRP 599   012   "
         "UU"},
        {"long call", 6, "OH2THEIRCALL/MM",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE OH2THEIRCALL/MM 599   012   "
         "UU"},
        {"empty received message keeps four blanks", 9, "",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012     "},
        {"blanks inside a cell are kept", 5, " KE ",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001  KE  THEIRCALL    599   012   UU"},
        {"six-digit number", 8, "123456",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599 123456   "
         "UU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StationData station = ExampleStation();
        LogDocument grid;
        SetRow(grid, 0, kExampleRow);
        // Column 0 stands for the mode, which comes from the station rather than from a grid cell.
        if (c.column == 0) {
            station.mode = c.value;
        } else {
            grid.setCell(c.column, 0, c.value);
        }
        EXPECT_EQ(QsoLine(station, grid.rows(), 0), c.line);
    }
}

// A row is written only if it lies within the row count and has both a frequency and a worked call
// that are not blank. Rows 2, 4, 5 and 6 fail that test, and row 7 lies past the count of seven.
TEST(cabrillo_Writer, WritesCompleteRowsAndRenumbersThem) {
    LogDocument grid;
    grid.setRowCount(7);
    for (int row = 0; row < 7; ++row) {
        grid.setCell(0, row, "old");
    }
    SetRow(grid, 0, kExampleRow);
    SetRow(grid, 1, kExampleRow);
    grid.setCell(6, 1, "SECOND");
    SetRow(grid, 3, kExampleRow);
    grid.setCell(6, 3, "FOURTH");
    grid.setCell(1, 4, "3520");    // no worked callsign
    grid.setCell(6, 5, "NOFREQ");  // no frequency
    grid.setCell(1, 6, " \t ");    // blanks only count as empty
    grid.setCell(6, 6, "BLANKF");
    SetRow(grid, 7, kExampleRow);  // beyond the row count: not written

    // The background backup builds from a copy and leaves the rows alone.
    const QsoRows copy = grid.rows();
    // Building from a copy of the rows must give the same lines as building from the grid and must
    // leave the old numbers in column 0.
    const std::vector<std::string> fromCopy =
        CabrilloLogLines(ExampleStation(), copy, grid.rowCount(), {});
    grid.setStation(ExampleStation());
    EXPECT_EQ(CabrilloLogLines(grid, {}), fromCopy);
    EXPECT_EQ(grid.cell(0, 0), "old");

    // The result is false before renumbering and true after, and it turns false again once a
    // written row's number is cleared or written as 04, so the exact text is checked.
    const auto numbered = [&grid] {
        return ForEachCabrilloLine(grid, {}, [](std::string_view) {});
    };
    EXPECT_FALSE(numbered());

    // The "left over" line must be replaced, as the expected lines show.
    std::vector<std::string> lines = {"left over"};
    grid.setStation(ExampleStation());
    BuildCabrilloLog(grid, {}, lines);
    EXPECT_EQ(lines, fromCopy);
    // Seventeen header lines as in the first test, plus CATEGORY-MODE for CW, then three QSO lines
    // and END-OF-LOG: 22 lines.
    constexpr std::size_t kHeader = 18;  // with CATEGORY-MODE and CATEGORY-TRANSMITTER
    ASSERT_EQ(lines.size(), kHeader + 3u + 1u);
    EXPECT_EQ(lines[0], "START-OF-LOG: 3.0");
    EXPECT_NE(lines[kHeader].find(" THEIRCALL "), std::string::npos);
    EXPECT_NE(lines[kHeader + 1].find(" SECOND "), std::string::npos);
    EXPECT_NE(lines[kHeader + 2].find(" FOURTH "), std::string::npos);
    EXPECT_EQ(lines[kHeader + 3], "END-OF-LOG:");
    // The first row is QSO 1, as at start.
    const std::vector<std::string> numbers = {"1", "2", "old", "4", "old", "old", "old"};
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(grid.cell(0, row), numbers[static_cast<std::size_t>(row)]) << "row " << row;
    }
    // Row 7 lies past the row count, so renumbering never reaches it.
    EXPECT_EQ(grid.cell(0, 7), "");
    // Rows that are not written keep what they hold; one written row's number gone is seen.
    EXPECT_TRUE(numbered());
    grid.setCell(0, 3, "");
    EXPECT_FALSE(numbered());
    grid.setCell(0, 3, "04");
    EXPECT_FALSE(numbered());

    // A second build on the renumbered grid must give the same lines.
    std::vector<std::string> again;
    grid.setStation(ExampleStation());
    BuildCabrilloLog(grid, {}, again);
    EXPECT_EQ(again, lines);
}

TEST(cabrillo_Writer, TextInPiecesAndHeldLinesAreTheLinesOfTheLog) {
    // Megabytes of text, enough rows for its second half to be made on a thread of its own, one
    // line longer than a piece, and lines that end in blanks.
    LogDocument grid;
    grid.setStation(ExampleStation());
    constexpr int kRows = 40000;
    grid.setRowCount(kRows);
    for (int row = 0; row < kRows; ++row) {
        SetRow(grid, row, kExampleRow);
        grid.setCell(8, row, std::to_string(row));
    }
    // A worked call of 1,048,581 characters makes the one line the test comment calls longer than
    // a piece.
    grid.setCell(6, 40, std::string((1 << 20) + 5, 'W'));
    // Rows 41 and 42 end in blanks, and row 43 loses its call, so it is not written.
    grid.setCell(9, 41, "  ");
    grid.setCell(9, 42, "");
    grid.setCell(8, 42, "7 ");
    grid.setCell(6, 43, "");  // not written
    const CabrilloClaims claims{CategoryBand::All, 123456};
    const std::vector<std::string> lines = CabrilloLogLines(grid, claims);
    std::string text;
    for (const std::string& line : lines) {
        // Pieces must join to exactly this text, with each line ended by CR LF.
        text += line + "\r\n";
    }

    EXPECT_TRUE(CabrilloHeldLines(grid, ClaimsNow(claims)) == lines);

    // Claims at hand, and claims that are worked out only when asked for: until then the
    // pieces are held, and the header still goes first.
    for (const bool atHand : {true, false}) {
        SCOPED_TRACE(atHand ? "claims at hand" : "claims worked out when asked for");
        LaterClaims given =
            atHand ? ClaimsNow(claims) : std::async(std::launch::deferred, [&] { return claims; });
        std::vector<std::string> pieces;
        // False because column 0 was never numbered in this grid.
        EXPECT_FALSE(ForEachCabrilloText(
            grid, std::move(given), [&](std::string_view piece) { pieces.emplace_back(piece); }));
        std::string joined;
        for (const std::string& piece : pieces) {
            // No piece ends in the middle of a line, and with more than two pieces the text is
            // split even though one line is very long.
            EXPECT_TRUE(piece.ends_with("\r\n"));
            joined += piece;
        }
        EXPECT_GT(pieces.size(), 2u);
        EXPECT_TRUE(joined == text);
    }

    // The rows numbered on the side, then taken, as numbered in place.
    const std::optional<QsoRows> numbered = NumberedWrittenRows(grid);
    ASSERT_TRUE(numbered.has_value());
    EXPECT_EQ(grid.cell(0, 44), "");
    LogDocument inPlace = grid;
    NumberWrittenRows(inPlace);
    grid.takeNumberedRows(*numbered);
    EXPECT_TRUE(inPlace.rows() == grid.rows());
    // Row 44 becomes 45, its position plus one.
    EXPECT_EQ(grid.cell(0, 44), "45");
    // Once every written row holds its number, there is nothing to return.
    EXPECT_FALSE(NumberedWrittenRows(grid).has_value());
    // Each half of the rows tells whether its rows hold their numbers.
    const auto holdNumbers = [&] {
        return ForEachCabrilloText(grid, ClaimsNow(claims), [](std::string_view) {});
    };
    EXPECT_TRUE(holdNumbers());
    // The last row lies in the second half, so a wrong number there alone must still make the
    // check false.
    grid.setCell(0, kRows - 1, "x");
    EXPECT_FALSE(holdNumbers());
    // Row 43 is not written, so numbering leaves it empty.
    EXPECT_EQ(grid.cell(0, 43), "");
}

}  // namespace
}  // namespace lumivex
