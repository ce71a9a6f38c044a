// The ADIF export, read back with the tests' own ADIF reader field by field.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../support/AdifReader.h"
#include "adif/core/AdifWriter.h"
#include "log/core/QsoColumns.h"
#include "platform/core/Text.h"
#include "platform/core/Windows1252.h"

namespace lumivex {
namespace {

using testing::AdifFields;
using testing::AdifFile;
using testing::AdifValue;
using testing::ReadAdif;

// 2026-12-17 09:05:07 UTC.
const std::chrono::system_clock::time_point kCreated =
    std::chrono::sys_days(std::chrono::year(2026) / 12 / 17) + std::chrono::hours(9) +
    std::chrono::minutes(5) + std::chrono::seconds(7);

// The contest text ends in a blank, which the records must not carry into CONTEST_ID; the dashed
// date gives QSO_DATE with its dashes removed.
StationData ContestStation() {
    StationData station;
    station.contest = "VIITOSTEN-SYYSOTTELU-CW ";
    station.callsign = "OH2ABC";
    station.category = "SINGLE-OP HIGH";
    station.mode = "CW";
    station.date = "2017-09-23";
    station.ownRegion = "UU Uusimaa";
    return station;
}

using Cells = QsoRows::Row;

// A complete QSO row: 3510 kHz at 1805, 599 001 UU sent to OH1XYZ, 599 012 KE received.
Cells CompleteRow() {
    // Ten cells, column 0 empty. QsoColumn indexes them; a row may carry an eleventh cell with a
    // date of its own.
    return {"", "3510", "1805", "599", "001", "UU", "OH1XYZ", "599", "012", "KE"};
}

// Rows go to indexes 0, 1, … in order. The row count is at least 1, so an empty list still gives a
// log of one blank row.
LogDocument LogOf(const StationData& station, const std::vector<Cells>& rows) {
    LogDocument log;
    log.setStation(station);
    QsoRows cells;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        cells.setRow(static_cast<int>(row), rows[row]);
    }
    log.replaceRows(std::move(cells), static_cast<int>(std::max<std::size_t>(rows.size(), 1)));
    return log;
}

// The lines are joined with CRLF as a written file would be, and the creation time is always
// kCreated so the header timestamp is fixed.
AdifFile ExportAndRead(const LogDocument& log) {
    std::string text;
    const HeldLines lines = AdifLines(log, {"Lumivex", "0.50 beta", kCreated});
    for (const std::string_view line : lines.views()) {
        text.append(line).append("\r\n");
    }
    return ReadAdif(text);
}

// The whole header is compared, so an extra, missing or reordered field fails.
TEST(adif_AdifWriter, HeaderNamesTheFormatTheProgramAndTheTimeInUtc) {
    const AdifFile file = ExportAndRead(LogOf(ContestStation(), {CompleteRow()}));
    EXPECT_FALSE(file.headerText.empty());
    const AdifFields expected = {{"ADIF_VER", "3.1.4"},
                                 {"PROGRAMID", "Lumivex"},
                                 {"PROGRAMVERSION", "0.50 beta"},
                                 {"CREATED_TIMESTAMP", "20261217 090507"}};
    EXPECT_EQ(file.header, expected);
    ASSERT_EQ(file.records.size(), 1u);
}

TEST(adif_AdifWriter, CompleteRowGivesEveryFieldInOrder) {
    const AdifFile file = ExportAndRead(LogOf(ContestStation(), {CompleteRow()}));
    ASSERT_EQ(file.records.size(), 1u);
    // Worked figures: 3510 kHz gives FREQ 3.510 in MHz with three decimals; serials 001 and 012
    // lose their zeros; STX_STRING and SRX_STRING join the three cells of each side with blanks;
    // CONTEST_ID loses the trailing blank; OPERATOR is the station call when no operators are set.
    const AdifFields expected = {
        {"CALL", "OH1XYZ"},
        {"QSO_DATE", "20170923"},
        {"TIME_ON", "1805"},
        {"BAND", "80m"},
        {"FREQ", "3.510"},
        {"MODE", "CW"},
        {"RST_SENT", "599"},
        {"RST_RCVD", "599"},
        {"STX", "1"},
        {"SRX", "12"},
        {"STX_STRING", "599 001 UU"},
        {"SRX_STRING", "599 012 KE"},
        {"CONTEST_ID", "VIITOSTEN-SYYSOTTELU-CW"},
        {"STATION_CALLSIGN", "OH2ABC"},
        {"OPERATOR", "OH2ABC"},
    };
    EXPECT_EQ(file.records[0], expected);
    // One line a record, fields apart by one blank.
    const std::vector<std::string> lines =
        AdifLines(LogOf(ContestStation(), {CompleteRow()}), {"Lumivex", "0.50 beta", kCreated})
            .strings();
    // The record starts with CALL, written as <NAME:length>value with length 6 for OH1XYZ.
    EXPECT_EQ(lines.back().substr(0, 32), "<CALL:6>OH1XYZ <QSO_DATE:8>20170");
    EXPECT_TRUE(lines.back().ends_with(" <OPERATOR:6>OH2ABC <EOR>")) << lines.back();
}

// One cell or station value changed from the complete row, and the fields that follow from it:
// a value, or nothing for a field that must not be written.
TEST(adif_AdifWriter, FieldsFollowTheCellsTheyComeFrom) {
    // A case changes either one cell (column and cell) or the station (through the function);
    // fields maps a field to its expected value, or to none when it must be absent.
    struct Case {
        const char* name;
        int column;  // -1: the station is changed instead
        const char* cell;
        void (*station)(StationData&);
        std::vector<std::pair<const char*, std::optional<std::string>>> fields;
    };
    const auto none = std::optional<std::string>();
    // The band cut is at 4000 kHz: 3999 is 80 m, 4000 and anything higher 40 m. A frequency with a
    // decimal point gives neither BAND nor FREQ, yet the record is still written, as its CALL
    // shows. A time must be four digits forming a clock time, so 2460 and 905 give no TIME_ON.
    const Case cases[] = {
        {"3999 kHz is 80 m",
         QsoColumn::Frequency,
         "3999",
         nullptr,
         {{"BAND", "80m"}, {"FREQ", "3.999"}}},
        {"4000 kHz is 40 m",
         QsoColumn::Frequency,
         "4000",
         nullptr,
         {{"BAND", "40m"}, {"FREQ", "4.000"}}},
        {"above 40 m counts as 40 m, as the score has it",
         QsoColumn::Frequency,
         "14025",
         nullptr,
         {{"BAND", "40m"}, {"FREQ", "14.025"}}},
        {"a leading blank is read",
         QsoColumn::Frequency,
         " 7010",
         nullptr,
         {{"BAND", "40m"}, {"FREQ", "7.010"}}},
        {"a frequency the score cannot read",
         QsoColumn::Frequency,
         "3510.5",
         nullptr,
         {{"BAND", none}, {"FREQ", none}, {"CALL", "OH1XYZ"}}},
        {"a time of day", QsoColumn::Time, " 0905", nullptr, {{"TIME_ON", "0905"}}},
        {"no time of day",
         QsoColumn::Time,
         "2460",
         nullptr,
         {{"TIME_ON", none}, {"QSO_DATE", "20170923"}}},
        {"three digits are no time", QsoColumn::Time, "905", nullptr, {{"TIME_ON", none}}},
        {"serial without its zeros",
         QsoColumn::SentNumber,
         "007",
         nullptr,
         {{"STX", "7"}, {"STX_STRING", "599 007 UU"}}},
        {"serial zero", QsoColumn::ReceivedNumber, "000", nullptr, {{"SRX", "0"}}},
        {"a serial with a letter is no number",
         QsoColumn::ReceivedNumber,
         "12A",
         nullptr,
         {{"SRX", none}, {"SRX_STRING", "599 12A KE"}}},
        {"an empty serial leaves its place out",
         QsoColumn::SentNumber,
         "",
         nullptr,
         {{"STX", none}, {"STX_STRING", "599 UU"}}},
        {"an empty report",
         QsoColumn::RstReceived,
         "  ",
         nullptr,
         {{"RST_RCVD", none}, {"SRX_STRING", "012 KE"}}},
        {"blanks around a call", QsoColumn::Call, " oh1xyz ", nullptr, {{"CALL", "oh1xyz"}}},
        {"a letter beyond ASCII, counted in bytes once converted",
         QsoColumn::ReceivedMessage,
         "\xDF",
         nullptr,
         {{"SRX_STRING", "599 012 ss"}}},
        {"the markup's own characters are plain text",
         QsoColumn::Call,
         "OH<1>X",
         nullptr,
         {{"CALL", "OH<1>X"}}},
        {"phone is SSB", -1, "", [](StationData& s) { s.mode = "PH"; }, {{"MODE", "SSB"}}},
        {"no mode before a contest is chosen",
         -1,
         "",
         [](StationData& s) { s.mode = "Mode"; },
         {{"MODE", none}}},
        {"a date that does not exist",
         -1,
         "",
         [](StationData& s) { s.date = "2017-02-30"; },
         {{"QSO_DATE", none}, {"TIME_ON", "1805"}}},
        {"a date field with missing digits",
         -1,
         "",
         [](StationData& s) { s.date = "2017-  -23"; },
         {{"QSO_DATE", none}}},
        {"the contest's accented letters",
         -1,
         "",
         [](StationData& s) { s.contest = "S\xE4\xE4kisa"; },
         {{"CONTEST_ID", "Saakisa"}}},
        {"a multi-operator station names no operator",
         -1,
         "",
         [](StationData& s) { s.category = "MULTI-OP HIGH"; },
         {{"OPERATOR", none}}},
        {"the one operator of a single-operator station",
         -1,
         "",
         [](StationData& s) { s.operators = " OH2XYZ"; },
         {{"OPERATOR", "OH2XYZ"}}},
        {"several operators: the station's own call",
         -1,
         "",
         [](StationData& s) { s.operators = "OH2XYZ OH2ZZZ"; },
         {{"OPERATOR", "OH2ABC"}}},
        {"no contest text",
         -1,
         "",
         [](StationData& s) { s.contest = " "; },
         {{"CONTEST_ID", none}}},
    };
    // Each case starts from the complete row and station and changes one thing; SCOPED_TRACE names
    // the case in any failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationData station = ContestStation();
        Cells row = CompleteRow();
        if (c.station) {
            c.station(station);
        } else {
            // Only cell cases reach here; a station case leaves the row as it is.
            row[static_cast<std::size_t>(c.column)] = c.cell;
        }
        const AdifFile file = ExportAndRead(LogOf(station, {row}));
        ASSERT_EQ(file.records.size(), 1u);
        for (const auto& [name, value] : c.fields) {
            // Comparing optionals makes a missing field equal to none and a present one equal to
            // its text.
            EXPECT_EQ(AdifValue(file.records[0], name), value) << name;
        }
    }
}

// The date of a record is the QSO's date as the Cabrillo log writes it: its own, else the log's;
// the times never move it.
TEST(adif_AdifWriter, OnlyWrittenRowsBecomeRecordsWithTheQsosDates) {
    // The rows test which rows become records and which date each gets: the log's date, or the
    // row's own eleventh cell.
    StationData station = ContestStation();
    station.date = "2017-12-31";
    // Dropped: the row without a call, the one without a frequency and the empty row. Kept: the
    // row with an empty time, and the after-midnight row without its own date, which keeps the
    // log's date because times never move it.
    const std::vector<Cells> rows = {
        {"", "3510", "2350", "599", "001", "UU", "OH1AA", "599", "001", "KE"},
        {"", "3510", "2359", "599", "002", "UU", "", "599", "002", "KE"},       // no call
        {"", "", "2359", "599", "003", "UU", "OH1BB", "599", "003", "KE"},      // no frequency
        {"", "7010", "2358", "599", "004", "UU", "OH1CC", "599", "004", "KE"},  // a little late
        {"", "7010", "0001", "599", "005", "UU", "OH1DD", "599", "005", "KE", "2018-01-01"},
        {},
        {"", "3510", "", "599", "006", "UU", "OH1EE", "599", "006", "KE", "2018-01-01"},
        {"", "3510", "0010", "599", "007", "UU", "OH1FF", "599", "007", "KE"},  // the log's
        {"", "3510", "0020", "599", "008", "UU", "OH1GG", "599", "008", "KE", "2018-01-02"},
        {"", "3510", "0030", "599", "009", "UU", "OH1HH", "599", "009", "KE", "2018-02-30"},
    };
    const AdifFile file = ExportAndRead(LogOf(station, rows));
    const std::vector<std::pair<std::string, std::optional<std::string>>> expected = {
        {"OH1AA", "20171231"},   {"OH1CC", "20171231"}, {"OH1DD", "20180101"},
        {"OH1EE", "20180101"},   {"OH1FF", "20171231"}, {"OH1GG", "20180102"},
        {"OH1HH", std::nullopt},  // an own date that is no date: no QSO_DATE
    };
    ASSERT_EQ(file.records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(AdifValue(file.records[i], "CALL"), expected[i].first);
        EXPECT_EQ(AdifValue(file.records[i], "QSO_DATE"), expected[i].second);
    }
    // A log of one empty row writes no record at all.
    EXPECT_EQ(ExportAndRead(LogOf(station, {{}})).records.size(), 0u);
}

// Generated cells with blanks, letters beyond ASCII, control characters and the markup's own
// characters: every text field reads back as the cell made ASCII and trimmed, or is missing
// when that is empty.
TEST(adif_AdifWriter, GeneratedTextsReadBackFieldByField) {
    // Blanks, markup characters, bytes beyond ASCII, a tab and DEL; sizeof minus one leaves out
    // the terminating NUL.
    static const char kAlphabet[] = " <>:OH129aZ\xE4\xC5\xDF\x80\x09\x7F-";
    // A fixed seed, so that every run draws the same texts and a failure can be repeated.
    std::mt19937 random(24);
    const auto text = [&] {
        std::string value;
        // Lengths from 0 to 13, so empty texts are drawn as well.
        for (std::size_t length = random() % 14; length > 0; --length) {
            value += kAlphabet[random() % (sizeof kAlphabet - 1)];
        }
        return value;
    };
    for (int run = 0; run < 200; ++run) {
        StationData station = ContestStation();
        station.callsign = text();
        station.contest = text();
        // The leading X keeps the call cell from being empty, so the row is always a written QSO
        // with one record.
        const std::string call = "X" + text();
        const std::string sent = text();
        const std::string received = text();
        Cells row = CompleteRow();
        row[QsoColumn::Call] = call;
        row[QsoColumn::RstSent] = sent;
        row[QsoColumn::RstReceived] = received;
        const AdifFile file = ExportAndRead(LogOf(station, {row}));
        ASSERT_EQ(file.records.size(), 1u);
        // The expected value is the cell made ASCII and trimmed, or an absent field when that
        // leaves nothing.
        const auto expect = [&](const char* name, std::string_view cell) {
            const std::string ascii = Trim(ClosestAscii(cell));
            EXPECT_EQ(AdifValue(file.records[0], name),
                      ascii.empty() ? std::nullopt : std::optional<std::string>(ascii))
                << name << " of run " << run;
        };
        expect("CALL", call);
        expect("STATION_CALLSIGN", station.callsign);
        expect("CONTEST_ID", station.contest);
        expect("RST_SENT", row[QsoColumn::RstSent]);
        expect("RST_RCVD", row[QsoColumn::RstReceived]);
        // Beyond the chosen fields, every field of the record may hold only printable ASCII, 32 to
        // 126.
        for (const auto& [name, value] : file.records[0]) {
            for (const char c : value) {
                EXPECT_TRUE(c >= 32 && c < 127) << name << " holds code " << int{c};
            }
        }
    }
}

}  // namespace
}  // namespace lumivex
