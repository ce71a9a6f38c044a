/*
 * Tests the log checker by building one clean three-QSO log, changing a few cells or station
 * fields, and comparing the checker's whole problem list against an exact expected list, so order,
 * severity, row, column and wording all count. The table tests rebuild the log for every case,
 * apply the case's edits in order through Apply, and then call CheckLog once. Further tests check
 * the order problems are listed in, how rows that are left out are handled, the callback form
 * ForEachProblem, that checking leaves the log unchanged, the command-line text, and how written
 * QSOs are counted.
 */
#include "check/core/LogCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/core/QsoColumns.h"

namespace lumivex {
namespace {

using Severity = Problem::Severity;
// Short names for the two severities the expected problems use, so the case tables stay readable.
constexpr Severity kError = Severity::Error;
constexpr Severity kWarning = Severity::Warning;
// The row value that marks a problem or an edit as belonging to the station data instead of a QSO
// row.
constexpr int kStation = Problem::kStationRow;

// A log that passes the check: three QSOs on both bands, numbered from 001.
LogDocument MakeCleanLog() {
    // The clean log passes every rule. Rows 0 and 2 are at 3510 and 3520 kHz, on the same band,
    // and row 1 is at 7010 kHz. The times 1200, 1201 and 1202 rise by one minute each, the sent
    // numbers run 001 to 003, and KE, VA and LA are all codes the checker accepts. The rows carry
    // no own date, so the expected messages measure them against the station date 2017-09-23.
    LogDocument log;
    StationData station;
    station.contest = "NRAU CW";
    station.callsign = "OH2ABC";
    station.mode = "CW";
    station.date = "2017-09-23";
    log.setStation(station);
    const QsoRows::Row rows[] = {
        {"", "3510", "1200", "599", "001", "UU", "OH1AA", "599", "005", "KE"},
        {"", "7010", "1201", "599", "002", "UU", "OH2BB", "599", "010", "VA"},
        {"", "3520", "1202", "599", "003", "UU", "OH3CC", "599", "011", "LA"},
    };
    // The row count is set before the cells are filled, so that rows 0 to 2 are the shown rows the
    // loop below writes into.
    log.setRowCount(3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < QsoColumn::Count; ++column) {
            // The column is also the index into the row literal, so the literal's order has to
            // follow QsoColumn's order.
            log.setCell(column, row, rows[row][static_cast<std::size_t>(column)]);
        }
    }
    return log;
}

// Address1 and Soapbox1 are the base values that turn the consecutive address and soapbox fields
// into array indices in Apply and in the header test.
constexpr int kAddress1 = static_cast<int>(StationField::Address1);
constexpr int kSoapbox1 = static_cast<int>(StationField::Soapbox1);

// A change of one cell, or of one station field when the row is kStation.
struct Edit {
    // Either a QSO row index or kStation. kStation sends the edit to the station data.
    int row;
    int column;  // a QsoColumn, or a StationField
    std::string text;
};

// A cell edit goes straight to the log. A station edit copies the whole station data, changes one
// field and writes it all back, so several station edits in one case build on each other.
void Apply(LogDocument& log, const Edit& edit) {
    if (edit.row != kStation) {
        log.setCell(edit.column, edit.row, edit.text);
        return;
    }
    StationData station = log.station();
    switch (static_cast<StationField>(edit.column)) {
        case StationField::Contest:
            station.contest = edit.text;
            break;
        case StationField::Callsign:
            station.callsign = edit.text;
            break;
        case StationField::Mode:
            station.mode = edit.text;
            break;
        case StationField::Date:
            station.date = edit.text;
            break;
        case StationField::Name:
            station.name = edit.text;
            break;
        case StationField::Address1:
        case StationField::Address2:
        case StationField::Address3:
            // The three address fields are consecutive, so Address2 minus Address1 gives index 1,
            // the second address line.
            station.address[static_cast<std::size_t>(edit.column - kAddress1)] = edit.text;
            break;
        case StationField::Email:
            station.email = edit.text;
            break;
        case StationField::Soapbox1:
        case StationField::Soapbox2:
        case StationField::Soapbox3:
        case StationField::Soapbox4:
            // As with addresses, Soapbox4 minus Soapbox1 gives index 3, the last of the four
            // soapbox lines.
            station.soapbox[static_cast<std::size_t>(edit.column - kSoapbox1)] = edit.text;
            break;
        // None changes no field, but the unchanged station data is still written back below.
        case StationField::None:
            break;
    }
    log.setStation(station);
}

// Builds an expected station problem: row kStation, column -1, and the station field the problem
// points at.
Problem Station(Severity severity, StationField field, std::string text) {
    return {severity, kStation, -1, field, std::move(text)};
}

// Builds an expected QSO problem: a row and column, with no station field.
Problem Qso(Severity severity, int row, int column, std::string text) {
    return {severity, row, column, StationField::None, std::move(text)};
}

constexpr int kContest = static_cast<int>(StationField::Contest);
constexpr int kCallsign = static_cast<int>(StationField::Callsign);
constexpr int kMode = static_cast<int>(StationField::Mode);
constexpr int kDate = static_cast<int>(StationField::Date);
constexpr int kFrequency = QsoColumn::Frequency;
constexpr int kTime = QsoColumn::Time;
constexpr int kRstSent = QsoColumn::RstSent;
constexpr int kSentNumber = QsoColumn::SentNumber;
constexpr int kSentMessage = QsoColumn::SentMessage;
constexpr int kCall = QsoColumn::Call;
constexpr int kRstReceived = QsoColumn::RstReceived;
constexpr int kReceivedNumber = QsoColumn::ReceivedNumber;
constexpr int kReceivedMessage = QsoColumn::ReceivedMessage;
// The QSO's own date column, which is separate from the station's date field kDate.
constexpr int kOwnDate = QsoColumn::Date;

// Shared message tails. The cases join a quoted value in front of each one to build the exact
// expected text.
const std::string kOutsideBands = " kHz is outside the bands (3500 to 3800 and 7000 to 7200 kHz)";
const std::string kSplits = " holds a blank (the contest's checker splits QSO lines at blanks)";
const std::string kNotACall =
    " is not a callsign (expected letters and digits with at least one of each, and a further "
    "part set apart by \"/\" at most on either side)";
const std::string kNotAReport = " is not 2 or 3 digits (such as 59 or 599)";
const std::string kInTimeOrder = " (expected QSOs in time order)";
const std::string kADayApart = " (expected QSOs at most a day apart)";
const std::string kSameOrLater = " (expected the same date or a later one)";
const std::string kCallChars =
    " holds characters other than A-Z, 0-9 and \"/\" (expected capitals, digits and \"/\" only)";
const std::string kNotInList =
    " is not in the contest's multiplier list (expected a listed code, in capitals)";

// Table-driven boundary test: for each rule there is one case just inside a limit and one just
// outside it, and the test expects exactly the problems that follow.
TEST(LogCheck, EachRuleAtItsBoundaries) {
    // One case: a name for the trace, the edits applied to a fresh clean log, and the full ordered
    // problem list CheckLog must return. An empty list means the edited log still passes.
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        std::vector<Problem> expected;
    };
    // Worked limits from the cases. The bands include their ends, so 3500, 3800, 7000 and 7200
    // pass, while 3499, 3801, 6999 and 7201 warn. A time 12 hours earlier on the same date, such
    // as 2359 then 1159, is out of order. At 12 hours and one minute earlier, such as 2359 then
    // 1158, the checker takes the time as past midnight and expects the date to move on. A step of
    // exactly 24 hours, from 1200 to 1200 the next day, passes, but 24 hours and one minute, from
    // 1200 to 1201, is more than a day.
    const Case cases[] = {
        {"clean log", {}, {}},
        // The station data.
        {"contest not listed",
         {{kStation, kContest, "NRAU"}},
         {Station(kWarning, StationField::Contest,
                  "Contest \"NRAU\" is not one of the listed contests")}},
        {"contest without the blank its name ends in",
         {{kStation, kContest, "NRAU SSB"}},
         {Station(kWarning, StationField::Contest,
                  "Contest \"NRAU SSB\" is not one of the listed contests")}},
        {"contest with the blank its name ends in", {{kStation, kContest, "NRAU SSB "}}, {}},
        {"contest empty",
         {{kStation, kContest, ""}},
         {Station(kWarning, StationField::Contest,
                  "Contest is empty (expected one of the listed contests)")}},
        {"callsign empty",
         {{kStation, kCallsign, " "}},
         {Station(kError, StationField::Callsign, "Callsign is empty")}},
        {"callsign with a blank",
         {{kStation, kCallsign, "OH2 ABC"}},
         {Station(kError, StationField::Callsign,
                  "Callsign \"OH2 ABC\" holds a blank (every QSO line carries it, and the "
                  "contest's checker splits QSO lines at blanks)")}},
        {"callsign in small letters",
         {{kStation, kCallsign, "sm5aqd"}},
         {Station(kError, StationField::Callsign, "Callsign \"sm5aqd\"" + kCallChars)}},
        {"callsign with a dash",
         {{kStation, kCallsign, "OH2-ABC"}},
         {Station(kError, StationField::Callsign, "Callsign \"OH2-ABC\"" + kCallChars)}},
        {"portable callsign with blanks around it", {{kStation, kCallsign, " OH2ABC/P "}}, {}},
        {"mode before a contest is picked",
         {{kStation, kMode, "Mode"}},
         {Station(kError, StationField::Mode,
                  "Mode is \"Mode\" (expected CW or PH, which picking a contest sets)")}},
        {"mode PH", {{kStation, kMode, "PH"}}, {}},
        {"mode in small letters",
         {{kStation, kMode, "cw"}},
         {Station(kError, StationField::Mode,
                  "Mode is \"cw\" (expected CW or PH, which picking a contest sets)")}},
        {"date with a missing digit",
         {{kStation, kDate, "2017- 9-23"}},
         {Station(kError, StationField::Date,
                  "Date \"2017- 9-23\" is not a calendar date (expected YYYY-MM-DD)")}},
        {"29 February of a leap year", {{kStation, kDate, "2016-02-29"}}, {}},
        {"29 February of 2000", {{kStation, kDate, "2000-02-29"}}, {}},
        {"29 February of 1900",
         {{kStation, kDate, "1900-02-29"}},
         {Station(kError, StationField::Date,
                  "Date \"1900-02-29\" is not a calendar date (expected YYYY-MM-DD)")}},
        {"31 April",
         {{kStation, kDate, "2017-04-31"}},
         {Station(kError, StationField::Date,
                  "Date \"2017-04-31\" is not a calendar date (expected YYYY-MM-DD)")}},
        {"month 13",
         {{kStation, kDate, "2017-13-01"}},
         {Station(kError, StationField::Date,
                  "Date \"2017-13-01\" is not a calendar date (expected YYYY-MM-DD)")}},
        {"31 December", {{kStation, kDate, "2017-12-31"}}, {}},
        // Frequencies.
        {"3499 kHz",
         {{0, kFrequency, "3499"}},
         {Qso(kWarning, 0, kFrequency, "QSO 1: frequency 3499" + kOutsideBands)}},
        {"3500 and 3800 kHz", {{0, kFrequency, "3500"}, {2, kFrequency, "3800"}}, {}},
        {"3801 kHz",
         {{0, kFrequency, "3801"}},
         {Qso(kWarning, 0, kFrequency, "QSO 1: frequency 3801" + kOutsideBands)}},
        {"6999 kHz",
         {{1, kFrequency, "6999"}},
         {Qso(kWarning, 1, kFrequency, "QSO 2: frequency 6999" + kOutsideBands)}},
        {"7000 and 7200 kHz", {{0, kFrequency, "7000"}, {1, kFrequency, "7200"}}, {}},
        {"7201 kHz",
         {{1, kFrequency, "7201"}},
         {Qso(kWarning, 1, kFrequency, "QSO 2: frequency 7201" + kOutsideBands)}},
        {"frequency with a leading blank", {{0, kFrequency, " 3510"}}, {}},
        {"frequency with letters",
         {{0, kFrequency, "35a0"}},
         {Qso(kError, 0, kFrequency,
              "QSO 1: frequency \"35a0\" is not a whole number of kHz (digits only)")}},
        {"frequency with a trailing blank, which the score cannot read",
         {{0, kFrequency, "3510 "}},
         {Qso(kError, 0, kFrequency,
              "QSO 1: frequency \"3510 \" is not a whole number of kHz (digits only)")}},
        {"frequency beyond 32 bits",
         {{0, kFrequency, "2147483648"}},
         {Qso(kError, 0, kFrequency,
              "QSO 1: frequency \"2147483648\" is not a whole number of kHz (digits only)")}},
        {"frequency with a blank inside",
         {{0, kFrequency, "35 10"}},
         {Qso(kError, 0, kFrequency, "QSO 1: frequency \"35 10\"" + kSplits)}},
        // Times.
        {"time 0000 and 2359", {{0, kTime, "0000"}, {1, kTime, "1300"}, {2, kTime, "2359"}}, {}},
        {"time 2360",
         {{2, kTime, "2360"}},
         {Qso(kError, 2, kTime, "QSO 3: time 2360 is not a time of day (0000 to 2359)")}},
        {"time 0060",
         {{0, kTime, "0060"}},
         {Qso(kError, 0, kTime, "QSO 1: time 0060 is not a time of day (0000 to 2359)")}},
        {"time 2400",
         {{2, kTime, "2400"}},
         {Qso(kError, 2, kTime, "QSO 3: time 2400 is not a time of day (0000 to 2359)")}},
        {"time of three digits",
         {{0, kTime, "930"}},
         {Qso(kError, 0, kTime, "QSO 1: time 930 is not a time of day (0000 to 2359)")}},
        {"time empty",
         {{0, kTime, ""}},
         {Qso(kError, 0, kTime, "QSO 1: time is empty (expected HHMM, 0000 to 2359)")}},
        {"time earlier than the QSO above",
         {{1, kTime, "1159"}},
         {Qso(kError, 1, kTime,
              "QSO 2: time 1159 is earlier than the time 1200 of QSO 1 above" + kInTimeOrder)}},
        {"time equal to the QSO above", {{1, kTime, "1200"}, {2, kTime, "1200"}}, {}},
        // The QSOs' own dates: across 0000 UTC the time starts again.
        {"own date the next day, after midnight",
         {{1, kTime, "0001"},
          {1, kOwnDate, "2017-09-24"},
          {2, kTime, "0002"},
          {2, kOwnDate, "2017-09-24"}},
         {}},
        {"own date the day before, a day before the next QSO",
         {{0, kOwnDate, "2017-09-22"}, {0, kTime, "1201"}, {1, kTime, "1201"}},
         {}},
        {"own date two days on",
         {{2, kOwnDate, "2017-09-25"}},
         {Qso(kWarning, 2, kOwnDate,
              "QSO 3: date 2017-09-25 is 2 days from the log's date 2017-09-23 (expected "
              "within a day of it)"),
          Qso(kError, 2, kOwnDate,
              "QSO 3: date 2017-09-25 1202 is more than a day after 2017-09-23 1201 of QSO 2 "
              "above" +
                  kADayApart)}},
        {"own date a year before",
         {{1, kOwnDate, "2016-09-23"}},
         {Qso(kWarning, 1, kOwnDate,
              "QSO 2: date 2016-09-23 is 365 days from the log's date 2017-09-23 (expected "
              "within a day of it)"),
          Qso(kError, 1, kOwnDate,
              "QSO 2: date 2016-09-23 is earlier than the date 2017-09-23 of QSO 1 above" +
                  kSameOrLater),
          Qso(kError, 2, kOwnDate,
              "QSO 3: date 2017-09-23 1202 is more than a day after 2016-09-23 1201 of QSO 2 "
              "above" +
                  kADayApart)}},
        // The day from QSO to QSO: the clock passing midnight moves the date on.
        {"back by twelve hours on the same date: out of time order",
         {{0, kTime, "2359"}, {1, kTime, "1159"}},
         {Qso(kError, 1, kTime,
              "QSO 2: time 1159 is earlier than the time 2359 of QSO 1 above" + kInTimeOrder)}},
        {"back by more than twelve hours on the same date: past midnight, the date stays",
         {{0, kTime, "2359"}, {1, kTime, "1158"}},
         {Qso(kError, 1, kTime,
              "QSO 2: time 1158 is past midnight after 2359 of QSO 1 above, but the date stays "
              "2017-09-23 (expected 2017-09-24)")}},
        {"past midnight with the next day's date",
         {{0, kTime, "2359"},
          {1, kTime, "0000"},
          {1, kOwnDate, "2017-09-24"},
          {2, kTime, "0002"},
          {2, kOwnDate, "2017-09-24"}},
         {}},
        {"a day going backwards",
         {{0, kTime, "2359"}, {1, kTime, "0001"}, {1, kOwnDate, "2017-09-24"}, {2, kTime, "0002"}},
         {Qso(kError, 2, kOwnDate,
              "QSO 3: date 2017-09-23 is earlier than the date 2017-09-24 of QSO 2 above" +
                  kSameOrLater)}},
        {"exactly a day after the QSO above",
         {{1, kTime, "1200"}, {1, kOwnDate, "2017-09-24"}, {2, kOwnDate, "2017-09-24"}},
         {}},
        {"a day and a minute after the QSO above",
         {{1, kOwnDate, "2017-09-24"}, {2, kOwnDate, "2017-09-24"}},
         {Qso(kError, 1, kOwnDate,
              "QSO 2: date 2017-09-24 1201 is more than a day after 2017-09-23 1200 of QSO 1 "
              "above" +
                  kADayApart)}},
        {"two days on where a time is no time of day",
         {{0, kTime, "12:00"}, {1, kOwnDate, "2017-09-25"}, {2, kOwnDate, "2017-09-25"}},
         {Qso(kError, 0, kTime, "QSO 1: time 12:00 is not a time of day (0000 to 2359)"),
          Qso(kWarning, 1, kOwnDate,
              "QSO 2: date 2017-09-25 is 2 days from the log's date 2017-09-23 (expected "
              "within a day of it)"),
          Qso(kError, 1, kOwnDate,
              "QSO 2: date 2017-09-25 is more than a day after 2017-09-23 of QSO 1 above" +
                  kADayApart),
          Qso(kWarning, 2, kOwnDate,
              "QSO 3: date 2017-09-25 is 2 days from the log's date 2017-09-23 (expected "
              "within a day of it)")}},
        {"own date no calendar date",
         {{1, kOwnDate, "2017-02-29"}},
         {Qso(kError, 1, kOwnDate,
              "QSO 2: date \"2017-02-29\" is not a calendar date (expected YYYY-MM-DD)")}},
        // Reports.
        {"reports of two and three digits", {{0, kRstSent, "59"}, {0, kRstReceived, "579"}}, {}},
        {"report sent of four digits",
         {{0, kRstSent, "1234"}},
         {Qso(kWarning, 0, kRstSent, "QSO 1: report sent \"1234\"" + kNotAReport)}},
        {"report received of one digit",
         {{1, kRstReceived, "5"}},
         {Qso(kWarning, 1, kRstReceived, "QSO 2: report received \"5\"" + kNotAReport)}},
        {"report with a letter",
         {{1, kRstSent, "5A"}},
         {Qso(kWarning, 1, kRstSent, "QSO 2: report sent \"5A\"" + kNotAReport)}},
        {"report empty",
         {{2, kRstReceived, ""}},
         {Qso(kWarning, 2, kRstReceived,
              "QSO 3: report received is empty (expected 2 or 3 digits, such as 59 or 599)")}},
        {"report with a blank inside",
         {{2, kRstSent, "5 9"}},
         {Qso(kError, 2, kRstSent, "QSO 3: report sent \"5 9\"" + kSplits)}},
        // Serial numbers.
        {"001 after 000",
         {{0, kSentNumber, "000"}, {1, kSentNumber, "001"}, {2, kSentNumber, "002"}},
         {}},
        {"numbers of other widths", {{1, kSentNumber, "2"}, {2, kSentNumber, "0003"}}, {}},
        {"sent number repeated",
         {{1, kSentNumber, "001"}},
         {Qso(kWarning, 1, kSentNumber,
              "QSO 2: sent number 001 does not follow 001 of QSO 1 above (expected 002)"),
          Qso(kWarning, 2, kSentNumber,
              "QSO 3: sent number 003 does not follow 001 of QSO 2 above (expected 002)")}},
        {"sent number empty, then no sequence to follow",
         {{1, kSentNumber, ""}, {2, kSentNumber, "007"}},
         {Qso(kError, 1, kSentNumber,
              "QSO 2: sent number is empty (expected digits, such as 001)")}},
        {"sent number with a letter",
         {{0, kSentNumber, "0O1"}},
         {Qso(kError, 0, kSentNumber,
              "QSO 1: sent number \"0O1\" is not a number (expected digits only)")}},
        {"received number empty",
         {{2, kReceivedNumber, " "}},
         {Qso(kError, 2, kReceivedNumber,
              "QSO 3: received number is empty (expected digits, such as 001)")}},
        {"received number with a letter",
         {{2, kReceivedNumber, "1I"}},
         {Qso(kError, 2, kReceivedNumber,
              "QSO 3: received number \"1I\" is not a number (expected digits only)")}},
        // Region codes.
        {"own region code empty",
         {{1, kSentMessage, ""}},
         {Qso(kError, 1, kSentMessage,
              "QSO 2: own region code is empty (expected the own region's code)")}},
        {"received region code empty",
         {{1, kReceivedMessage, ""}},
         {Qso(kError, 1, kReceivedMessage,
              "QSO 2: received region code is empty (expected a region code)")}},
        {"received code not in the table",
         {{0, kReceivedMessage, "XX"}},
         {Qso(kWarning, 0, kReceivedMessage, "QSO 1: received region code \"XX\"" + kNotInList)}},
        {"received code in small letters",
         {{0, kReceivedMessage, "ke"}},
         {Qso(kWarning, 0, kReceivedMessage, "QSO 1: received region code \"ke\"" + kNotInList)}},
        {"received code longer than a table code",
         {{0, kReceivedMessage, "KE1"}},
         {Qso(kWarning, 0, kReceivedMessage, "QSO 1: received region code \"KE1\"" + kNotInList)}},
        {"NRAU code in an NRAU contest", {{0, kReceivedMessage, "HM"}}, {}},
        {"NRAU code in a Finnish contest",
         {{kStation, kContest, "KALAKUKKOKILPAILU CW"}, {0, kReceivedMessage, "HM"}},
         {Qso(kWarning, 0, kReceivedMessage, "QSO 1: received region code \"HM\"" + kNotInList)}},
        // Worked calls.
        {"calls with a part after or before /",
         {{0, kCall, "OH1AA/P"}, {1, kCall, "OH/DL1ABC"}, {2, kCall, "DL/OH3CC/P"}},
         {}},
        {"call in small letters",
         {{0, kCall, "sm5aqd"}},
         {Qso(kError, 0, kCall, "QSO 1: worked call \"sm5aqd\"" + kCallChars)}},
        {"call without digits",
         {{0, kCall, "OHAA"}},
         {Qso(kWarning, 0, kCall, "QSO 1: worked call \"OHAA\"" + kNotACall)}},
        {"call without letters",
         {{0, kCall, "1234"}},
         {Qso(kWarning, 0, kCall, "QSO 1: worked call \"1234\"" + kNotACall)}},
        {"call with an empty part",
         {{0, kCall, "OH1AA/"}},
         {Qso(kWarning, 0, kCall, "QSO 1: worked call \"OH1AA/\"" + kNotACall)}},
        {"call with four parts",
         {{0, kCall, "A/OH1AA/P/X"}},
         {Qso(kWarning, 0, kCall, "QSO 1: worked call \"A/OH1AA/P/X\"" + kNotACall)}},
        {"call whose only mixed part is a suffix of three",
         {{0, kCall, "OH/AA/P1"}},
         {Qso(kWarning, 0, kCall, "QSO 1: worked call \"OH/AA/P1\"" + kNotACall)}},
        {"call with a dash",
         {{0, kCall, "OH1-AA"}},
         {Qso(kError, 0, kCall, "QSO 1: worked call \"OH1-AA\"" + kCallChars)}},
        {"call with a letter of another alphabet",
         {{0, kCall,
           "OH1\xc4"
           "A"}},
         {Qso(kError, 0, kCall,
              "QSO 1: worked call \"OH1\xc4"
              "A\"" +
                  kCallChars)}},
        {"call with a blank inside",
         {{0, kCall, "OH1 AA"}},
         {Qso(kError, 0, kCall, "QSO 1: worked call \"OH1 AA\"" + kSplits)}},
        // Dupes.
        {"same call on the same band",
         {{2, kCall, "OH1AA "}},
         {Qso(kWarning, 2, kCall, "QSO 3: OH1AA is a dupe of QSO 1 on 80 m")}},
        {"same call in small letters: a dupe, and no Cabrillo callsign",
         {{2, kCall, "oh1aa"}},
         {Qso(kError, 2, kCall, "QSO 3: worked call \"oh1aa\"" + kCallChars),
          Qso(kWarning, 2, kCall, "QSO 3: oh1aa is a dupe of QSO 1 on 80 m")}},
        {"same call on the other band", {{1, kCall, "OH1AA"}}, {}},
    };
    // A fresh log for every case keeps one case's edits out of the next. The trace names the case
    // when a comparison fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogDocument log = MakeCleanLog();
        for (const Edit& edit : c.edits) {
            Apply(log, edit);
        }
        // The whole vector is compared, so an extra, missing or reordered problem fails the case.
        EXPECT_EQ(CheckLog(log), c.expected);
    }
}

// The limits of Cabrillo 3.0's header lines, and the form of an e-mail address.
TEST(LogCheck, HeaderFieldsAtTheirBoundaries) {
    // The header limits: name and soapbox lines take at most 75 characters, and address lines at
    // most 45. The cases add one character to go past them.
    const std::string x45(45, 'x');
    const std::string x75(75, 'x');
    constexpr int kName = static_cast<int>(StationField::Name);
    constexpr int kEmail = static_cast<int>(StationField::Email);
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        std::vector<Problem> expected;
    };
    // The length is counted after leading and trailing blanks are trimmed, because a 75-character
    // name with blanks around it passes. A single "\xc4" byte counts as one character, so "\xc4"
    // plus 45 x's is reported as 46.
    const Case cases[] = {
        {"name of 75 characters", {{kStation, kName, x75}}, {}},
        {"name of 76 characters",
         {{kStation, kName, x75 + "y"}},
         {Station(kError, StationField::Name, "Name is 76 characters long (expected at most 75)")}},
        {"name of 75 characters and blanks around them", {{kStation, kName, "  " + x75 + " "}}, {}},
        {"address lines of 45 characters",
         {{kStation, kAddress1, x45},
          {kStation, kAddress1 + 1, x45},
          {kStation, kAddress1 + 2, x45}},
         {}},
        {"second and third address lines of 46 characters",
         {{kStation, kAddress1 + 1, x45 + "y"}, {kStation, kAddress1 + 2, "\xc4" + x45}},
         {Station(kError, StationField::Address2,
                  "Address line 2 is 46 characters long (expected at most 45)"),
          Station(kError, StationField::Address3,
                  "Address line 3 is 46 characters long (expected at most 45)")}},
        {"soapbox lines of 75 characters",
         {{kStation, kSoapbox1, x75}, {kStation, kSoapbox1 + 3, x75}},
         {}},
        {"first and fourth soapbox lines of 76 characters",
         {{kStation, kSoapbox1, x75 + "y"}, {kStation, kSoapbox1 + 3, x75 + "y"}},
         {Station(kError, StationField::Soapbox1,
                  "Soapbox line 1 is 76 characters long (expected at most 75)"),
          Station(kError, StationField::Soapbox4,
                  "Soapbox line 4 is 76 characters long (expected at most 75)")}},
        {"no e-mail", {{kStation, kEmail, " "}}, {}},
        {"e-mail address", {{kStation, kEmail, "oh2abc@example.fi"}}, {}},
        {"e-mail with subdomains and blanks around",
         {{kStation, kEmail, " a.b@mail.sral.fi "}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogDocument log = MakeCleanLog();
        for (const Edit& edit : c.edits) {
            Apply(log, edit);
        }
        EXPECT_EQ(CheckLog(log), c.expected);
    }

    // Each malformed address is applied alone to a fresh log. Each one must produce exactly one
    // e-mail error, and a blank e-mail field produces none.
    for (const char* email :
         {"oh2abc", "oh2abc@", "@example.fi", "oh2abc@example", "oh2abc@example.", "oh2abc@.fi",
          "a@b@example.fi", "oh2abc@exa..mple.fi", "oh 2abc@example.fi"}) {
        SCOPED_TRACE(email);
        LogDocument log = MakeCleanLog();
        Apply(log, {kStation, kEmail, email});
        EXPECT_EQ(CheckLog(log),
                  std::vector<Problem>{Station(
                      kError, StationField::Email,
                      "E-mail \"" + std::string(email) +
                          "\" is not an e-mail address (expected the form name@example.fi, or "
                          "nothing)")});
    }
}

TEST(LogCheck, ListsStationFirstThenByRowAndColumnWithLeftOutRows) {
    // Builds a log whose problems cover every kind of ordering: station fields, rows left out of
    // the written log, and ordinary QSO problems on several rows.
    LogDocument log = MakeCleanLog();
    StationData station = log.station();
    station.contest = "";
    station.callsign = "";
    station.mode = "Mode";
    station.date = "    -  -  ";
    station.email = "oh2abc";
    station.soapbox[1] = std::string(80, 'x');
    log.setStation(station);
    // Inserts four rows at index 1, so the clean QSOs 2 and 3 move to rows 5 and 6 and rows 1 to 4
    // start empty.
    log.insertRows(1, 4);
    log.setCell(QsoColumn::RowNumber, 1, "1");  // the number alone is no data
    // Rows 2 to 4 each hold only part of a QSO: time alone, frequency alone, or call alone. Each
    // is expected to draw one left-out warning, placed on the frequency column when the frequency
    // is missing and on the call column otherwise.
    log.setCell(QsoColumn::Time, 2, "1300");
    log.setCell(QsoColumn::Frequency, 3, "3510");
    log.setCell(QsoColumn::Call, 4, "OH9ZZ");
    // At row 5, 1100 is compared with 1200 of row 0, because the left-out rows 1 to 4 are skipped
    // as neighbours. The message still numbers the QSO by its row, as QSO 6.
    log.setCell(QsoColumn::Time, 5, "1100");  // QSO 2 moved here
    log.setCell(QsoColumn::RstSent, 5, "1");
    log.setCell(QsoColumn::Call, 6, "OH1AA");  // QSO 3 moved here, a dupe of row 0
    // Eight shown rows. Row 7 then holds data, while row 9, past the row count, is ignored by the
    // checker.
    log.setRowCount(8);
    log.setCell(QsoColumn::Call, 7, "OH8X");  // row 7: data, shown
    log.setCell(QsoColumn::Call, 9, "OH9X");  // row 9: hidden, no QSO
    const std::string kLeftOut =
        ", so the Cabrillo log leaves it out (expected both or an empty row)";
    // Station problems come first, in the order shown, with Date after the soapbox lines. QSO
    // problems follow by row, and within a row by column, as row 5's time comes before its report.
    const std::vector<Problem> expected = {
        Station(kWarning, StationField::Contest,
                "Contest is empty (expected one of the listed contests)"),
        Station(kError, StationField::Callsign, "Callsign is empty"),
        Station(kError, StationField::Mode,
                "Mode is \"Mode\" (expected CW or PH, which picking a contest sets)"),
        Station(kError, StationField::Email,
                "E-mail \"oh2abc\" is not an e-mail address (expected the form "
                "name@example.fi, or nothing)"),
        Station(kError, StationField::Soapbox2,
                "Soapbox line 2 is 80 characters long (expected at most 75)"),
        Station(kError, StationField::Date,
                "Date \"    -  -  \" is not a calendar date (expected YYYY-MM-DD)"),
        Qso(kWarning, 2, kFrequency,
            "QSO 3: the row holds data but no frequency and no worked call" + kLeftOut),
        Qso(kWarning, 3, kCall, "QSO 4: the row holds data but no worked call" + kLeftOut),
        Qso(kWarning, 4, kFrequency, "QSO 5: the row holds data but no frequency" + kLeftOut),
        Qso(kError, 5, kTime,
            "QSO 6: time 1100 is earlier than the time 1200 of QSO 1 above" + kInTimeOrder),
        Qso(kWarning, 5, kRstSent, "QSO 6: report sent \"1\"" + kNotAReport),
        Qso(kWarning, 6, kCall, "QSO 7: OH1AA is a dupe of QSO 1 on 80 m"),
        Qso(kWarning, 7, kFrequency, "QSO 8: the row holds data but no frequency" + kLeftOut),
    };
    EXPECT_EQ(CheckLog(log), expected);
    // One at a time, each text whole although the one before it was longer, and the written
    // QSOs counted on the way.
    std::vector<Problem> handed;
    // ForEachProblem takes a dupe index built from the log, hands each problem to the callback in
    // the same order CheckLog returns them, and returns the number of QSOs written.
    const DupeIndex dupes(log);
    const int qsos = ForEachProblem(log, dupes, [&](const Problem& p) { handed.push_back(p); });
    EXPECT_EQ(handed, expected);
    // The count must agree with WrittenQsoCount. Here only rows 0, 5 and 6 hold both a frequency
    // and a call.
    EXPECT_EQ(qsos, WrittenQsoCount(log));
}

TEST(LogCheck, ChangesNothingInTheLog) {
    LogDocument log = MakeCleanLog();
    // Two faults: 9999 is no time of day, and OH1AA on row 2 repeats row 0's call on the same
    // band, so each check below finds two problems.
    log.setCell(QsoColumn::Time, 1, "9999");
    log.setCell(QsoColumn::Call, 2, "OH1AA");
    const QsoRows rowsBefore = log.rows();
    const std::uint64_t revision = log.revision();
    // The checker is run both with its own dupe lookup and with a LiveDupeIndex. Neither run may
    // bump the revision or change any cell.
    LiveDupeIndex dupes(log);
    EXPECT_EQ(CheckLog(log).size(), 2u);
    EXPECT_EQ(CheckLog(log, dupes).size(), 2u);
    EXPECT_EQ(log.revision(), revision);
    EXPECT_TRUE(log.rows() == rowsBefore);
}

TEST(LogCheck, CommandLineLines) {
    const Problem station = Station(kError, StationField::Callsign, "Callsign is empty");
    const Problem qso = Qso(kWarning, 7, kRstSent, "QSO 8: report sent \"1\" is not ...");
    EXPECT_EQ(FormatProblem("OH2ABC_CW.log", 3, station),
              "OH2ABC_CW.log:3: error: Callsign is empty");
    EXPECT_EQ(FormatProblem("a.log", 24, qso),
              "a.log:24: warning: QSO 8: report sent \"1\" is not ...");
    // The summary uses the singular for a count of 1 and the plural for 0 or for 2 and more,
    // separately for errors, warnings and QSOs.
    EXPECT_EQ(CheckSummary("a.log", 2, 5, 120), "a.log: 2 errors, 5 warnings in 120 QSOs");
    EXPECT_EQ(CheckSummary("a.log", 1, 1, 1), "a.log: 1 error, 1 warning in 1 QSO");
    EXPECT_EQ(CheckSummary("a.log", 0, 0, 0), "a.log: 0 errors, 0 warnings in 0 QSOs");
}

TEST(LogCheck, CountsWrittenQsos) {
    LogDocument log = MakeCleanLog();
    // A call of one blank counts as empty, so row 1 is not written.
    log.setCell(QsoColumn::Call, 1, " ");
    // Row 5 is past the three shown rows. Filling it does not make it a QSO, so only rows 0 and 2
    // are counted.
    log.setCell(QsoColumn::Frequency, 5, "3510");  // hidden
    log.setCell(QsoColumn::Call, 5, "OH5X");
    EXPECT_EQ(WrittenQsoCount(log), 2);
    EXPECT_TRUE(IsWrittenRow(log, 2));
    EXPECT_FALSE(IsWrittenRow(log, 1));
}

}  // namespace
}  // namespace lumivex
