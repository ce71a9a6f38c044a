// What the reader says of a file: no Cabrillo log at all, or not read whole.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <vector>

#include "TempFolder.h"
#include "cabrillo/core/ReadingReport.h"

namespace lumivex {
namespace {

// One QSO line ending in CRLF; most cases below build their files from it, and the overlong case
// cuts off its CRLF to stretch that line.
const std::string kQso =
    "QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   KE OH1AA        599   012   UU\r\n";

TEST(cabrillo_ReadingReport, SaysWhatTheFileIs) {
    // The baseline: a header, two QSOs and END-OF-LOG, for which the case list expects an empty
    // report.
    const std::string log = "START-OF-LOG: 3.0\r\n" + kQso + kQso + "END-OF-LOG:\r\n";
    // Little-endian UTF-16 without a mark: each byte is followed by a zero byte, which works
    // because the log is plain ASCII.
    std::string utf16;
    for (const char c : log) {
        utf16 += c;
        utf16 += '\0';
    }
    // Big-endian order puts the zero byte first; this text is used with the FE FF byte order mark.
    std::string utf16be;
    for (const char c : log) {
        utf16be += '\0';
        utf16be += c;
    }
    // A NUL just before the last QSO: line, so the first QSO is read and the second is lost; the
    // file still counts as a log but not as read whole.
    std::string cut = log;
    cut.insert(cut.rfind("QSO:"), 1, '\0');
    // One of the two QSO lines has a different field layout, so the report counts 1 of 2 read by
    // field.
    const std::string foreign =
        "START-OF-LOG: 3.0\r\n"
        "QSO:  3799 PH 1999-03-06 0711 HC8N           59  10     W1AW           59  05     0\r\n" +
        kQso;
    // The only QSO line loses its CRLF and runs on for 10 << 20 = 10485760 blanks and an X, far
    // past the 4096-character limit the expected message names.
    const std::string overlong = "START-OF-LOG: 3.0\r\n" + kQso.substr(0, kQso.size() - 2) +
                                 std::string(10 << 20, ' ') + "X\r\n";
    const std::string neither = "neither a header nor a QSO\r\n";
    // Ten fields and none after the own call a callsign: the worked call cannot be told.
    const std::string untold = "START-OF-LOG: 3.0\r\n" + kQso +
                               "QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 KE 599 012\r\n";
    // Each case holds a label, the file bytes and the report expected: notALog is the reason it is
    // no log (empty for a log), notWhole lists why it was read only in part.
    struct Case {
        const char* what;
        std::string bytes;
        ReadingReport report;
    };
    // The UTF-32 case passes its length 8 because the literal holds NULs that would end a C string
    // early; a file of 4096 NULs is expected to be both no log and cut short.
    const Case cases[] = {
        {"a log", log, {}},
        {"an empty file", "", {"it holds neither a START-OF-LOG: nor a QSO: line", {}}},
        {"text without tags", neither, {"it holds neither a START-OF-LOG: nor a QSO: line", {}}},
        {"NUL bytes only",
         std::string(4096, '\0'),
         {"it holds neither a START-OF-LOG: nor a QSO: line", {"a NUL byte cut it short"}}},
        {"UTF-16 without a mark", utf16, {"it is text in UTF-16", {}}},
        {"UTF-16 big-endian with its mark", "\xfe\xff" + utf16be, {"it is text in UTF-16", {}}},
        {"UTF-16 with its mark", "\xff\xfe" + utf16, {"it is text in UTF-16", {}}},
        {"UTF-32 with its mark",
         std::string("\xff\xfe\0\0S\0\0\0", 8),
         {"it is text in UTF-32", {}}},
        {"a NUL byte in the second QSO", cut, {"", {"a NUL byte cut it short"}}},
        {"a QSO of another contest",
         foreign,
         {"", {"1 of its 2 QSOs was in another layout, read by field"}}},
        {"a QSO of another layout without a worked call",
         untold,
         {"",
          {"1 of its 2 QSOs was in another layout without a worked callsign that could be told, "
           "left out"}}},
        {"a QSO line of 10 MB",
         overlong,
         {"",
          {"1 of its 1 QSO was on a line longer than 4096 characters, read from the start only"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFolder folder;
        const std::string path = folder.file("file.log");
        // Binary mode writes the bytes unchanged; the temporary stream is closed at the end of
        // this statement, before the file is read back.
        std::ofstream(path, std::ios::binary) << c.bytes;
        const LogText text = ReadLogText(path);
        // The report takes both the raw text and the parsed log, so encoding findings and per-line
        // layout findings land in one report.
        const ReadingReport report = ReportReading(text, ReadCabrilloLog(text.lines));
        EXPECT_EQ(report.notALog, c.report.notALog);
        EXPECT_EQ(report.notWhole, c.report.notWhole);
    }
}

// A VHF log: a locator each side in place of the exchange, read by field, the locators into
// the sent and received region, and said so.
TEST(cabrillo_ReadingReport, VhfLogsWithLocatorsReadByField) {
    const LogText text = ReadLogText(std::string(LUMIVEX_TEST_DATA) + "/vhf.cbr");
    const LoadedLog log = ReadCabrilloLog(text.lines);
    // Expected cells of columns 1 to 9, indexed column - 1; the report and serial columns stay
    // empty and the locators fill columns 5 and 9.
    const std::vector<std::array<const char*, 9>> rows = {
        {"144", "1802", "", "", "KP20LE", "OH1XYZ", "", "", "KP11QA"},
        {"144", "1815", "", "", "KP20LE", "ES1ABC", "", "", "KO29IH"},
        {"432", "1840", "", "", "KP20", "SM5XYZ", "", "", "JO89"},
    };
    // Asserting the count stops the test before the loop could index rows that are not there.
    ASSERT_EQ(log.rows.count, 3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 1; column <= 9; ++column) {
            EXPECT_EQ(log.rows.cells.cell(column, row), rows[row][column - 1])
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_EQ(log.mode, "PH");
    // All three QSOs are read by field, so the count is 3 of 3.
    EXPECT_EQ(ReportReading(text, log).notWhole,
              std::vector<std::string>{"3 of its 3 QSOs were in another layout, read by field"});
}

}  // namespace
}  // namespace lumivex
