#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <random>

#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/QsoLineParser.h"
#include "platform/core/Text.h"

namespace lumivex {
namespace {

const char* const kExampleLine =
    "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU";
const QsoCells kExampleCells = {"3510",      "1805", "599", "001", "KE",
                                "THEIRCALL", "599",  "012", "UU"};

ParsedQso Parsed(QsoReading reading, QsoCells cells, std::string date = "", std::string mode = "",
                 std::string ownCall = "OWNCALL") {
    return ParsedQso{reading, std::move(cells), std::move(date), std::move(mode),
                     std::move(ownCall)};
}

TEST(cabrillo_QsoLineParser, CutsEachLineByTheFirstReadingThatFits) {
    struct Case {
        const char* what;
        std::string line;
        ParsedQso expected;
    };
    const Case cases[] = {
        {"writer's example", kExampleLine,
         Parsed(QsoReading::WriterLayout, kExampleCells, "2017-09-23", "CW")},
        {"mode label before a contest is chosen",
         "QSO:  3510 Mode 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU",
         Parsed(QsoReading::WriterLayout, kExampleCells, "2017-09-23", "Mode")},
        {"five-digit frequency, long call, big numbers, long messages",
         "QSO: 14025 PH 2017-09-23 1805 OWNCALL       59 123456 KEKEK OH2THEIRCALL/MM  59 "
         "1234567 ABCDE",
         Parsed(QsoReading::WriterLayout,
                {"14025", "1805", "59", "123456", "KEKEK", "OH2THEIRCALL/MM", "59", "1234567",
                 "ABCDE"},
                "2017-09-23", "PH")},
        {"empty cells",
         "QSO:  3510 CW 2017-09-23      OWNCALL            001      THEIRCALL                  ",
         Parsed(QsoReading::WriterLayout, {"3510", "", "", "001", "", "THEIRCALL", "", "", ""},
                "2017-09-23", "CW")},
        {"trailing blanks lost in an editor",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012",
         Parsed(QsoReading::WriterLayout,
                {"3510", "1805", "599", "001", "KE", "THEIRCALL", "599", "012", ""}, "2017-09-23",
                "CW")},
        {"blank inside a call that fits its width",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE OH2 XYZ      599   012   UU",
         Parsed(QsoReading::WriterLayout,
                {"3510", "1805", "599", "001", "KE", "OH2 XYZ", "599", "012", "UU"}, "2017-09-23",
                "CW")},
        {"blanks before the tag", std::string("  ") + kExampleLine,
         Parsed(QsoReading::WriterLayout, kExampleCells, "2017-09-23", "CW")},
        {"other program, single blanks",
         "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599 001 KE THEIRCALL 599 012 UU",
         Parsed(QsoReading::Tokens, kExampleCells, "2017-09-23", "CW")},
        {"other program, own column widths and a tab",
         "QSO:  14025 PH 2017-09-23 1805 OH1ABC\t59  1   KE   OH2XYZ   59  12   UU  ",
         Parsed(QsoReading::Tokens, {"14025", "1805", "59", "1", "KE", "OH2XYZ", "59", "12", "UU"},
                "2017-09-23", "PH", "OH1ABC")},
        {"too few fields: fixed columns", "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599",
         Parsed(QsoReading::FixedColumns, {"3510", "1805", "", "", "", "", "", "", ""}, "", "",
                "")},
        {"thirteen fields in the writer's layout: a wide last value",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU X",
         Parsed(QsoReading::SpacedValues,
                {"3510", "1805", "599", "001", "KE", "THEIRCALL", "599", "012", "  UU X"},
                "2017-09-23", "CW")},
        {"nothing after the tag", "QSO:", Parsed(QsoReading::Empty, {}, "", "", "")},
        {"blanks after the tag", "QSO:   \t ", Parsed(QsoReading::Empty, {}, "", "", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseQsoLine(c.line), c.expected);
    }
}

// Lines the writer makes of what the operator can type read back into the same values, and
// those values write the same line again.
TEST(cabrillo_QsoLineParser, WriterLinesWithBlanksInsideValuesReadBackWhole) {
    struct Case {
        const char* what;
        QsoValues values;  // frequency, mode, date, time, own call, RST, number, message, ...
        QsoReading reading;
    };
    const Case cases[] = {
        {"day with a missing digit",
         {"14010", "CW", "2017-09- 3", "1805", "OH2ABC", "599", "001", "KE", "OH2XYZ", "599", "002",
          "UU"},
         QsoReading::WriterLayout},
        {"month and day missing",
         {"14010", "CW", "2017-  -  ", "1805", "OH2ABC", "599", "001", "KE", "OH2XYZ", "599", "002",
          "UU"},
         QsoReading::SpacedValues},
        {"own callsign of 15 with a blank after the 12th",
         {"3510", "CW", "2017-09-23", "1805", "OH2ABCDEFGHI JK", "599", "001", "KE", "OH2XYZ",
          "599", "002", "UU"},
         QsoReading::SpacedValues},
        {"received report with a blank",
         {"3510", "CW", "2017-09-23", "1805", "OH2ABC", "599", "001", "KE", "OH2XYZ", "59 7", "002",
          "UU"},
         QsoReading::SpacedValues},
        {"wide worked callsign with blanks",
         {"3510", "CW", "2017-09-23", "1805", "OH2ABC", "599", "001", "KE", "OH2XYZ / PORTABLE",
          "599", "002", "UU"},
         QsoReading::WriterLayout},
        {"blanks at the ends of wide values",
         {"3510 ", "CW", "2017-09-23", " 1805 ", "OH2ABC", "599", "001", "KE", "OH2XYZ", "599",
          "002", "U U U"},
         QsoReading::SpacedValues},
        {"day's last digit missing",
         {"14010", "CW", "2017-09-2 ", "1805", "OH2ABC", "599", "001", "KE", "OH2XYZ", "599", "002",
          "UU"},
         QsoReading::SpacedValues},
        {"every value empty but frequency and call",
         {"1", "", "", "", "", "", "", "", "X", "", "", ""},
         QsoReading::WriterLayout},
        {"values filling their widths exactly read as tokens",
         {"14010", "CW", "2017-09-23", "1805", "OH2ABCDEFGHI", "599", "00001", "KEKE",
          "OH2XYZABCDEF", "599", "00002", "UUUU"},
         QsoReading::WriterLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = FormatQsoLine(c.values);
        SCOPED_TRACE(line);
        const ParsedQso qso = ParseQsoLine(line);
        EXPECT_EQ(qso.reading, c.reading);
        QsoValues read;
        for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
            if (const int column = kGridColumnOfField[field]; column > 0) {
                read[field] = qso.cells[static_cast<std::size_t>(column - 1)];
            }
        }
        read[kModeField] = qso.mode;
        read[kDateField] = qso.date;
        read[kOwnCallField] = qso.ownCall;
        EXPECT_EQ(read, c.values);
        EXPECT_EQ(FormatParsedQso(qso), line);
    }
}

TEST(cabrillo_QsoLineParser, AmbiguousLinesTakeTheReadingWithFewestBlanksInside) {
    struct Case {
        const char* what;
        QsoValues written;
        QsoCells read;
    };
    const Case cases[] = {
        // " 59" fills the RST's width: it reads as "59" and writes the same line.
        {"padding-like blank in a value",
         {"3510", "CW", "2017-09-23", "1805", "OH2ABC", " 59", "001", "KE", "OH2XYZ", "59 7", "2",
          "UU"},
         {"3510", "1805", "59", "001", "KE", "OH2XYZ", "59 7", "2", "UU"}},
        // "599 1" could be a wide RST followed by a number, or RST and a wide number; both
        // write the same line, and neither has fewer blanks inside, so the first found stands.
        {"blank inside the one value that could hold it",
         {"3510", "CW", "2017-09-23", "1805", "OH2ABC", "599", "001", "KE", "OH2 XYZ", "599", "2",
          "UU"},
         {"3510", "1805", "599", "001", "KE", "OH2 XYZ", "599", "2", "UU"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = FormatQsoLine(c.written);
        const ParsedQso qso = ParseQsoLine(line);
        EXPECT_EQ(qso.cells, c.read);
        EXPECT_EQ(FormatParsedQso(qso), line);
    }
}

// Told the station's fields as the rest of the log gives them, a line reads into cells that
// write it again with those fields, and never into a blank frequency or worked callsign, which
// the writer does not write. Control characters count as blanks there, as in the writer.
// The large log's shortcut takes a line only where the full reading takes the writer's layout,
// and gives the same values.
TEST(cabrillo_QsoLineParser, WriterLayoutShortcutAgreesWithTheFullReading) {
    const std::string lines[] = {
        kExampleLine,
        "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012",
        "QSO:  3510 CW 2017-09-23      OWNCALL            001      THEIRCALL                  ",
        "QSO: 14025 PH 2017-09-23 1805 OWNCALL       59 123456 KEKEK OH2THEIRCALL/MM  59 "
        "1234567 ABCDE",
        "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE OH2 XYZ      599   012   UU",
        "QSO:  3510 CW 2017-09-23 1805 OTHERCALL    599   001   KE THEIRCALL    599   012   UU",
        "QSO:  3510 PH 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU",
        "QSO:       CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU",
        "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU X",
        "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599  001   KE THEIRCALL    599   012   UU",
        "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU ",
        "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599 001 KE THEIRCALL 599 012 UU",
        "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL\t   599   012   UU",
        "QSO:",
    };
    QsoHints hints;
    hints.ownCall = "OWNCALL";
    hints.mode = "CW";
    hints.date = "2017-09-23";
    for (const QsoHints& given : {hints, QsoHints{}}) {
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            const ParsedQso full = ParseQsoLine(line, given);
            const std::optional<QsoValues> shortcut = WriterLayoutKeepingHints(line, given);
            if (!shortcut) {
                continue;
            }
            EXPECT_EQ(full.reading, QsoReading::WriterLayout);
            for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
                if (const int column = kGridColumnOfField[field]; column > 0) {
                    EXPECT_EQ(full.cells[static_cast<std::size_t>(column - 1)], (*shortcut)[field]);
                }
            }
        }
    }
    EXPECT_TRUE(WriterLayoutKeepingHints(kExampleLine, hints));
    EXPECT_FALSE(WriterLayoutKeepingHints(lines[5], hints));  // another own callsign
    EXPECT_FALSE(WriterLayoutKeepingHints(lines[8], hints));  // thirteen fields
}

// The station's fields are compared with the hints on every line: one character changed
// anywhere in an own callsign of any length, or in the mode or the date, misses them.
TEST(cabrillo_QsoLineParser, OneCharacterOffMissesTheHints) {
    const auto lineOf = [](const std::string& ownCall, const std::string& mode,
                           const std::string& date) {
        return FormatQsoLine({"3510", mode, date, "1805", ownCall, "599", "001", "KE", "THEIRCALL",
                              "599", "012", "UU"});
    };
    const std::string call = "OH2ABCDEFGHIJKLMNOPQ/P";
    for (std::size_t length = 1; length <= call.size(); ++length) {
        const std::string own = call.substr(0, length);
        QsoHints hints;
        hints.ownCall = own;
        hints.mode = "CW";
        hints.date = "2017-09-23";
        ASSERT_TRUE(WriterLayoutKeepingHints(lineOf(own, "CW", "2017-09-23"), hints)) << own;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = own;
            other[at] = 'x';
            EXPECT_FALSE(WriterLayoutKeepingHints(lineOf(other, "CW", "2017-09-23"), hints))
                << other;
        }
        for (const auto& [mode, date] : {std::pair{"CX", "2017-09-23"},
                                         {"XW", "2017-09-23"},
                                         {"CW", "2017-09-2x"},
                                         {"CW", "2x17-09-23"}}) {
            EXPECT_FALSE(WriterLayoutKeepingHints(lineOf(own, mode, date), hints))
                << mode << ' ' << date;
        }
    }
}

// Lines of the writer's layout, some with values past their widths, with blanks, control
// characters and letters put, added or taken at random places: cutting at the fields' fixed
// places or by the bits of the line's spaces reads each as walking the fields does.
TEST(cabrillo_QsoLineParser, FixedPlacesReadAsTheWalk) {
    const std::string_view example = std::string_view(kExampleLine).substr(kQsoTag.size());
    const std::string fitting[] = {
        std::string(example),
        " 14025 PH 2017-09-23 1805 OH2ABCDEFGHI 599 12345 KEKE OH2ABCDEFGHI 599 12345 ABCD",
        std::string(example.size(), ' '),
        // Values past their widths, as the writer writes them.
        " 14025 PH 2017-09-23 1805 OWNCALL       59 123456 KEKEK OH2THEIRCALL/MM  59 1234567 ABCDE",
        "  7026 CW 2017-09-23 0004 OH2ABCDEFGHIJK/P 599   008   UU TF5ZT        599 26423   AH",
        std::string(example) + std::string(40, 'X'),
    };
    const char kChanges[] = {' ', ' ', ' ', '\t', '\x01', 'X', '7', '\xA0'};
    std::mt19937 random(17);
    for (int round = 0; round < 30000; ++round) {
        std::string text = fitting[random() % std::size(fitting)];
        for (std::uint32_t changes = 1 + random() % 4; changes > 0; --changes) {
            const std::size_t at = random() % text.size();
            const char change = kChanges[random() % std::size(kChanges)];
            switch (random() % 4) {
                case 0:
                    text.insert(at, 1, change);
                    break;
                case 1:
                    text.erase(at, 1);
                    break;
                default:
                    text[at] = change;
            }
        }
        const std::optional<QsoValues> placed = WriterLayoutValues(text);
        const std::optional<QsoValues> walked = WriterLayoutValues(text, false);
        ASSERT_EQ(placed.has_value(), walked.has_value()) << '"' << text << '"';
        if (placed) {
            ASSERT_EQ(*placed, *walked) << '"' << text << '"';
        }
    }
    // Lines the program writes, every value at its place.
    EXPECT_TRUE(WriterLayoutValues(fitting[0]));
    EXPECT_TRUE(WriterLayoutValues(fitting[1]));
    EXPECT_TRUE(WriterLayoutValues(fitting[3]));
    EXPECT_TRUE(WriterLayoutValues(fitting[4]));
}

// Lines of the writer with blanks inside values, some beside the blanks between fields, long own
// callsigns, and blanks, tabs and letters put, added or taken at random places, read with the
// station's fields as hints or without: the reading of a line with one blank inside a value gives
// what the search over every cutting gives.
TEST(cabrillo_QsoLineParser, OneBlankInsideReadsAsTheSearch) {
    const QsoValues bases[] = {
        {"3510", "CW", "2017-09-23", "1805", "OH2ABC", "599", "001", "KE", "OH1AA", "599", "12",
         "UU"},
        {"14025", "CW", "2017-09-23", "0004", "OH2ABCDEFGHIJK/P", "599", "123456", "UU",
         "TF5ZT/MM2", "599", "26423", "AH"},
        {"3510", "PH", "2017-09-23", "1805", "OH2ABC", "5", "1", "K", "OH2XYZ/P", "59", "", "U"},
        {"7026", "Mode", "2017-09-23", "", "OH2ABCDEFGHI", "", "00001", "KEKE", "OH1AA", "599",
         "12345", "UUUU"},
    };
    const char kChanges[] = {' ', ' ', ' ', '\t', 'X', '7'};
    std::mt19937 random(23);
    int searched = 0;
    for (int round = 0; round < 20000; ++round) {
        const QsoValues& base = bases[random() % std::size(bases)];
        // One or two blanks into the values, at their ends too.
        std::array<std::string, kQsoFieldCount> held;
        std::copy(base.begin(), base.end(), held.begin());
        for (std::uint32_t blanks = random() % 3 == 0 ? 2 : 1; blanks > 0; --blanks) {
            std::string& value = held[random() % kQsoFieldCount];
            value.insert(random() % (value.size() + 1), 1, ' ');
        }
        QsoValues values;
        std::copy(held.begin(), held.end(), values.begin());
        std::string line = FormatQsoLine(values);
        for (std::uint32_t changes = random() % 3 == 0 ? 1 + random() % 2 : 0; changes > 0;
             --changes) {
            const std::size_t at = kQsoTag.size() + random() % (line.size() - kQsoTag.size());
            const char change = kChanges[random() % std::size(kChanges)];
            switch (random() % 4) {
                case 0:
                    line.insert(at, 1, change);
                    break;
                case 1:
                    line.erase(at, 1);
                    break;
                default:
                    line[at] = change;
            }
        }
        if (random() % 8 == 0) {
            line += ' ';
        }
        QsoHints hints;
        if (random() % 4 != 0) {
            hints.ownCall = base[kOwnCallField];
            hints.mode = base[kModeField];
            hints.date = base[kDateField];
        }
        const ParsedQso read = ParseQsoLine(line, hints);
        ASSERT_EQ(read, ParseQsoLine(line, hints, false)) << '"' << line << '"';
        searched += read.reading == QsoReading::SpacedValues ? 1 : 0;
    }
    // Most lines are read by the search's layout, with a blank inside or more.
    EXPECT_GT(searched, 5000);
}

TEST(cabrillo_QsoLineParser, HintsKeepTheStationFieldsInPlace) {
    const QsoValues cases[] = {
        // Found by fuzzing: a control character beside blanks was read as the worked callsign.
        {"3510", "CW", "\"017-09-23", "1805", "!NWNCALL", "01", "KE",
         "T JK012017-  \xD5\xD5\xD5\xD5\xD5\xD5", "-  2\xD4L    8", "   \x06        JK012LL",
         "\xC8", ""},
        // A frequency that looks like a mode and a date, before the real ones.
        {"1 CW 2017-09-23", "CW", "2017-09-23", "1805", "OH2ABC", "599", "001", "KE", "OH2XYZ",
         "599", "002", "UU"},
        {"3510", "PH", "2017-  -  ", "1805", "OH2 ABC", "59 7", "1", "K E", "OH2 XYZ/P", "5 9", "",
         " U U"},
    };
    for (const QsoValues& values : cases) {
        const std::string line = FormatQsoLine(values);
        SCOPED_TRACE(line);
        QsoHints hints;
        hints.ownCall = values[kOwnCallField];
        hints.mode = values[kModeField];
        hints.date = values[kDateField];
        ParsedQso qso = ParseQsoLine(line, hints);
        EXPECT_FALSE(IsBlank(qso.cells[0]));
        EXPECT_FALSE(IsBlank(qso.cells[5]));
        qso.ownCall = values[kOwnCallField];
        qso.mode = values[kModeField];
        qso.date = values[kDateField];
        EXPECT_EQ(FormatParsedQso(qso), line);
    }
}

TEST(cabrillo_QsoLineParser, RegionCodeComesFromTheSentMessage) {
    const std::string fixedColumns = "QSO: " + std::string(49, '.') + "AB x y";
    struct Case {
        const char* what;
        std::string line;
        const char* code;
    };
    const Case cases[] = {
        {"two letters", kExampleLine, "KE"},
        {"one letter is padded",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001    K THEIRCALL    599   012   UU",
         " K"},
        {"empty message",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001      THEIRCALL    599   012   UU",
         "  "},
        {"long message gives its last two",
         "QSO:  3510 Mode 2017-09-23 1805 OWNCALL      599   001 ABCDE THEIRCALL    599   012   UU",
         "DE"},
        {"tokens", "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599 001 UU THEIRCALL 599 012 KE", "UU"},
        {"fixed columns take characters 50 and 51", fixedColumns, "AB"},
        {"fixed columns, shorter text", "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599", ""},
        {"nothing after the tag", "QSO:", ""},
        {"no QSO line", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SentRegionOfQsoLine(c.line), c.code);
    }
}

// Lines in the QSO-data layouts of other contests, shaped as their public templates: read by
// field into the same columns, the exchange of each side into report, number and region.
TEST(cabrillo_QsoLineParser, OtherContestsLayoutsReadByField) {
    struct Case {
        const char* what;
        const char* line;
        QsoCells cells;
        const char* ownCall;
    };
    const Case cases[] = {
        {"CQ WW: report and zone, transmitter number",
         "QSO:  3799 PH 1999-03-06 0711 HC8N           59  10     W1AW           59  05     0",
         {"3799", "0711", "59", "10", "", "W1AW", "59", "05", ""},
         "HC8N"},
        {"CQ WPX: report and serial number",
         "QSO: 14025 CW 2017-05-27 0001 SQ9E          599 0001   OH2XYZ        599 0042",
         {"14025", "0001", "599", "0001", "", "OH2XYZ", "599", "0042", ""},
         "SQ9E"},
        {"ARRL Sweepstakes: number, precedence, check and section",
         "QSO: 21042 CW 1997-11-01 2102 N5KO             3 A 77 STX   K9ZO             2 A 69 IL",
         {"21042", "2102", "3", "A", "77 STX", "K9ZO", "2", "A", "69 IL"},
         "N5KO"},
        {"NAQP: name and location",
         "QSO: 14050 CW 2003-01-18 1800 N5KO          TREY       CA     W1AW          HIRAM      "
         "CT",
         {"14050", "1800", "TREY", "CA", "", "W1AW", "HIRAM", "CT", ""},
         "N5KO"},
        {"IARU HF: report and zone or society",
         "QSO:  7000 CW 2003-07-12 1200 N5KO          599 7      DL0HQ         599 DARC",
         {"7000", "1200", "599", "7", "", "DL0HQ", "599", "DARC", ""},
         "N5KO"},
        {"grids that look like calls, around a symmetric middle",
         "QSO: 14090 DG 2024-12-07 1833 W0YK -03 CM97 KL7DE +01 BE49",
         {"14090", "1833", "-03", "CM97", "", "KL7DE", "+01", "BE49", ""},
         "W0YK"},
        {"more received fields than sent: the one call after the own call",
         "QSO:  3510 CW 2017-09-23 1805 OH2ABC 599 OH1AA 599 012 KE",
         {"3510", "1805", "599", "", "", "OH1AA", "599", "012", "KE"},
         "OH2ABC"},
        {"VHF: a locator each side, into the regions",
         "QSO: 144 PH 2024-06-11 1802 OH2ABC KP20LE OH1XYZ KP11QA",
         {"144", "1802", "", "", "KP20LE", "OH1XYZ", "", "", "KP11QA"},
         "OH2ABC"},
        {"VHF: four-character locators",
         "QSO:  432 CW 2024-06-11 1840 OH2ABC   KP20 SM5XYZ   JO89",
         {"432", "1840", "", "", "KP20", "SM5XYZ", "", "", "JO89"},
         "OH2ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As the reader reads them: with the header's callsign.
        const ParsedQso qso = ParseQsoLine(c.line, {.ownCall = c.ownCall, .mode = {}, .date = {}});
        EXPECT_EQ(qso.reading, QsoReading::OtherLayout);
        EXPECT_EQ(qso.cells, c.cells);
        EXPECT_EQ(qso.ownCall, c.ownCall);
    }
    // The program's own fields with the received message left empty lose nothing.
    const ParsedQso own = ParseQsoLine(
        "QSO:  7010 CW 2017-09-23 1800 OH2ABC       59    005   UU OH3CC/P      5999  015   ",
        {.ownCall = "", .mode = "CW", .date = "2017-09-23"});
    EXPECT_EQ(own.reading, QsoReading::Tokens);
    EXPECT_EQ(own.cells,
              (QsoCells{"7010", "1800", "59", "005", "UU", "OH3CC/P", "5999", "015", ""}));
    // Read by field, a line whose worked call cannot be told is left out, never guessed: no
    // field after the own call looks like a callsign (reports such as "5NN" do not), or more
    // than one does away from a symmetric middle.
    const QsoHints station = {.ownCall = "OH2ABC", .mode = {}, .date = {}};
    for (const char* untold : {
             "QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 KE 599 012",
             "QSO: 3510 PH 2017-09-23 1805 OH2ABC 5NN 001 KE 5NN 012",
             "QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 OH1AA OH3BB 599 012 KE",
         }) {
        SCOPED_TRACE(untold);
        const ParsedQso qso = ParseQsoLine(untold, station);
        EXPECT_EQ(qso.reading, QsoReading::NoWorkedCall);
        EXPECT_EQ(qso.cells, QsoCells{});
    }
    // Too many fields for any layout.
    EXPECT_EQ(
        ParseQsoLine("QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 KE 599 012 UU X Y Z W V", station)
            .reading,
        QsoReading::FixedColumns);
}

// A line of the program's own layout is read at its columns whatever values are blank: a
// blank worked callsign makes no QSO there, and no other layout shifts the values over into the
// callsign. Each line written again is the line read.
TEST(cabrillo_QsoLineParser, OwnLayoutLinesWithBlankValuesReadAtTheirColumns) {
    // From a backup whose line was read by field, with "5NN" as the worked call.
    const std::string example =
        "QSO:  3743 PH 2017-09-23 2143 OU2CA        5NN         KP              5NN   019   VA";
    const ParsedQso read = ParseQsoLine(example, {.ownCall = "OU2CA", .mode = {}, .date = {}});
    EXPECT_EQ(read.reading, QsoReading::WriterLayout);
    EXPECT_EQ(read.cells, (QsoCells{"3743", "2143", "5NN", "", "KP", "", "5NN", "019", "VA"}));
    EXPECT_EQ(FormatParsedQso(read), example);

    // Every combination of blank cells, in a row of values that fit their widths and in one of
    // values wider than theirs.
    const std::array<QsoValues, 2> rows = {{
        {"3743", "PH", "2017-09-23", "2143", "OU2CA", "5NN", "001", "KP", "OH2XYZ", "5NN", "019",
         "VA"},
        {"14025", "CW", "2017-09-23", "0001", "OH2ABCDEFGHIJ", "599", "123456", "KPKPK",
         "OH6THEIRCALL/P", "599", "1234567", "ABCDE"},
    }};
    for (const QsoValues& full : rows) {
        const QsoHints firstLine = {.ownCall = full[kOwnCallField], .mode = {}, .date = {}};
        const QsoHints laterLines = {
            .ownCall = full[kOwnCallField], .mode = full[kModeField], .date = full[kDateField]};
        for (unsigned blanks = 0; blanks < (1U << 9); ++blanks) {
            QsoValues values = full;
            QsoCells cells;
            for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
                const int column = kGridColumnOfField[field];
                if (column == 0) {
                    continue;
                }
                const auto cell = static_cast<std::size_t>(column - 1);
                if ((blanks & (1U << cell)) != 0) {
                    values[field] = "";
                }
                cells[cell] = values[field];
            }
            const std::string line = FormatQsoLine(values);
            SCOPED_TRACE(line);
            for (const QsoHints& hints : {firstLine, laterLines}) {
                const ParsedQso qso = ParseQsoLine(line, hints);
                EXPECT_EQ(qso.cells, cells);
                EXPECT_EQ(FormatParsedQso(qso), line);
            }
        }
    }
}

// Blanks that end a line belong to no value, however the line was read.
TEST(cabrillo_QsoLineParser, BlanksAtTheEndOfALineAreNoValue) {
    const std::string padded(60, ' ');
    EXPECT_EQ(
        ParseQsoLine("QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 KE OH1AA 599 012 I" + padded)
            .cells.back(),
        "I");
    EXPECT_EQ(ParseQsoLine(std::string(kExampleLine) + padded).cells, kExampleCells);
    // The writer leaves them out of the last value, so its line reads back the same.
    QsoValues values = {"3510", "CW", "2017-09-23", "1805", "OH2ABC", "599",
                        "001",  "KE", "OH2XYZ",     "599",  "002",    "U \t "};
    const std::string line = FormatQsoLine(values);
    EXPECT_EQ(line.back(), 'U');
    EXPECT_EQ(ParseQsoLine(line).cells.back(), "U");
}

// A line longer than any QSO line is read from its start, its work bounded by that length.
TEST(cabrillo_QsoLineParser, OverlongLinesAreReadFromTheirStart) {
    const std::string tail(10 * kLongestQsoLine, 'X');
    const ParsedQso qso = ParseQsoLine(std::string(kExampleLine) + tail);
    EXPECT_TRUE(qso.cut);
    EXPECT_EQ(qso.cells[0], "3510");
    EXPECT_LT(qso.cells.back().size(), kLongestQsoLine);
    EXPECT_FALSE(ParseQsoLine(kExampleLine).cut);
}

}  // namespace
}  // namespace lumivex
