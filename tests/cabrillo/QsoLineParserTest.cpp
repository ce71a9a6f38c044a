#include <gtest/gtest.h>

#include "cabrillo/core/QsoLineParser.h"

namespace lumivex {
namespace {

const char* const kExampleLine =
    "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU";
const QsoCells kExampleCells = {"3510",      "1805", "599", "001", "KE",
                                "THEIRCALL", "599",  "012", "UU"};

ParsedQso Parsed(QsoReading reading, QsoCells cells, std::string date = "", std::string mode = "") {
    return ParsedQso{reading, std::move(cells), std::move(date), std::move(mode)};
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
                "2017-09-23", "PH")},
        {"too few fields: fixed columns", "QSO: 3510 CW 2017-09-23 1805 OWNCALL 599",
         Parsed(QsoReading::FixedColumns, {"3510", "1805", "", "", "", "", "", "", ""})},
        {"thirteen fields: fixed columns",
         "QSO:  3510 CW 2017-09-23 1805 OWNCALL      599   001   KE THEIRCALL    599   012   UU X",
         Parsed(QsoReading::FixedColumns, kExampleCells)},
        {"nothing after the tag", "QSO:", Parsed(QsoReading::Empty, {})},
        {"blanks after the tag", "QSO:   \t ", Parsed(QsoReading::Empty, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseQsoLine(c.line), c.expected);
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

}  // namespace
}  // namespace lumivex
