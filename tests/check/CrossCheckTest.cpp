// The organiser's cross-check on small logs made here, each showing one rule. The reports of a
// whole set of logs are compared with golden files in the command line's tests.
#include "check/core/CrossCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cabrillo/core/LogFile.h"
#include "check/core/CrossCheckReport.h"
#include "log/core/QsoColumns.h"
#include "platform/core/IntConversion.h"

namespace lumivex {
namespace {

// Contest given to every made log unless a test passes another. A log whose contest differs, even
// after case and surrounding blanks are set aside, is left out.
constexpr const char* kContest = "VIITOSTEN-SYYSOTTELU-CW";

// One QSO as the rules see it: band by frequency, time, what was sent and what was received.
struct Qso {
    std::string frequency;
    std::string time;
    std::string call;
    // The defaults give a valid exchange, so a test states only the fields its rule needs. Tests
    // list the fields positionally in this order, so reordering them changes every case.
    std::string sentNumber = "001";
    std::string receivedNumber = "001";
    std::string receivedRegion = "KE";
    std::string sentRegion = "KE";
    std::string receivedReport = "599";
    std::string date = "";  // its own date, as the reader keeps one that differs from the log's
};

// Builds one log with a fixed station (category, mode, own region) and one row per QSO. The cells
// follow the grid's column order, with the sent report fixed at 599.
SubmittedLog Log(const std::string& call, const std::vector<Qso>& qsos,
                 const std::string& date = "2017-09-23", const std::string& contest = kContest) {
    SubmittedLog submitted;
    submitted.fileName = call + ".log";
    StationData station;
    station.contest = contest;
    station.callsign = call;
    station.category = "SINGLE-OP HIGH";
    station.mode = "CW";
    station.date = date;
    station.ownRegion = "AL Ahvenanmaa";
    submitted.log.setStation(station);
    QsoRows rows;
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        const Qso& q = qsos[i];
        rows.setRow(static_cast<int>(i),
                    {"", q.frequency, q.time, "599", q.sentNumber, q.sentRegion, q.call,
                     q.receivedReport, q.receivedNumber, q.receivedRegion, q.date});
    }
    // One row more than there are QSOs, leaving an empty last row as the window tests do.
    submitted.log.replaceRows(std::move(rows), static_cast<int>(qsos.size()) + 1);
    return submitted;
}

// The verdicts of one log's QSOs in row order.
std::vector<Verdict> VerdictsOf(const CrossCheckResult& result, int log) {
    // Matches by CheckedLog::log, the index into the submitted vector, not the position in
    // result.logs. Left-out logs shift these apart, and an index that was not checked gives an
    // empty vector.
    std::vector<Verdict> verdicts;
    for (const CheckedLog& checked : result.logs) {
        if (checked.log == log) {
            for (const QsoCheck& qso : checked.qsos) {
                verdicts.push_back(qso.verdict);
            }
        }
    }
    return verdicts;
}

using enum Verdict;

// One edit is a single substitution, insertion, deletion or swap of two neighbouring characters.
// Equal calls are zero edits, and a three-letter reversal is more than one.
TEST(check_CrossCheck, OneEditApart) {
    const struct {
        const char* a;
        const char* b;
        bool apart;
    } cases[] = {
        {"OH2ABC", "OH2ABD", true},
        {"OH2ABC", "OH2AB", true},
        {"OH2AB", "OH2ABC", true},
        {"OH2ABC", "OH2AXBC", true},
        {"OH2ABC", "XH2ABC", true},
        {"OH2ABC", "OH2BAC", true},
        {"OH2ABC", "OH2ABC", false},
        {"OH2ABC", "OH2XYC", false},
        {"OH2ABC", "OH2BCA", false},
        {"OH2ABC", "OH2A", false},
        {"AB", "BA", true},
        {"ABC", "CBA", false},
        {"", "A", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OneEditApart(c.a, c.b), c.apart) << c.a << " " << c.b;
    }
}

TEST(check_CrossCheck, TimesMatchWithinTheMinutesOverMidnight) {
    const std::vector<SubmittedLog> logs = {
        Log("OH1AA",
            {{"3510", "2359", "OH2BB"},
             {"3510", "2359", "OH3CC"},
             {"3510", "2350", "OH4DD"},
             {"7010", "2355", "OH5EE"}},
            "2017-12-31"),
        // Its times pass midnight, but nothing dates the QSO at 0001 on 2018-01-01: it matches
        // on its time of day, the dates noted as differing.
        Log("OH2BB", {{"3510", "2330", "OH9ZZ"}, {"3510", "0001", "OH1AA"}}, "2017-12-31"),
        // Its date is the next day's already.
        Log("OH3CC", {{"3510", "0002", "OH1AA"}}, "2018-01-01"),
        // Four minutes apart is too far for three.
        Log("OH4DD", {{"3510", "2354", "OH1AA"}}, "2017-12-31"),
        // The same time on the other band is another QSO.
        Log("OH5EE", {{"3510", "2355", "OH1AA"}}, "2017-12-31"),
    };
    // The second argument is the time tolerance in minutes. At 3, QSO 1 matches 0001 two minutes
    // over midnight and QSO 2 matches 0002 three minutes over. 2350 against 2354 is four minutes
    // and fails until the tolerance is 4. The 7010 QSO stays NIL at any tolerance because the
    // partner logged 3510.
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed, Confirmed, NotInLog, NotInLog}));
    EXPECT_EQ(VerdictsOf(CrossCheck(logs, 4), 0),
              (std::vector{Confirmed, Confirmed, Confirmed, NotInLog}));
    EXPECT_EQ(result.logs[0].qsos[2].detail, "not in the log of OH4DD");
    // Only the partner whose QSO kept the log's earlier date produces a note. The partner whose
    // log is already dated the next day matches without one.
    EXPECT_EQ(result.logs[0].qsos[0].note,
              "on another day: 2017-12-31 23:59 here, 2017-12-31 00:01 in the log of OH2BB");
    EXPECT_EQ(result.logs[0].qsos[1].note, "");
}

// Calls compare without case or trailing blanks, and numbers without leading zeros, so 12 matches
// 012. Any region, number or report that really differs busts the exchange. Each difference is
// listed with what the other side sent and what was logged.
TEST(check_CrossCheck, AnExchangeComparesAsTypedButForZerosCaseAndBlanks) {
    const std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "oh2bb ", "001", "12", "ke"},
                      {"3520", "1801", "OH3CC", "002", "013", "KE"},
                      {"7010", "1802", "OH4DD", "003", "001", "KE", "UU", "579"}}),
        Log("OH2BB", {{"3510", "1800", "OH1AA", "012", "001", "UU", "KE"}}),
        Log("OH3CC", {{"3520", "1801", "OH1AA", "012", "002", "KE", "PP"}}),
        Log("OH4DD", {{"7010", "1802", "OH1AA", "001", "003", "UU", "KE"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed, BustedExchange, BustedExchange}));
    EXPECT_EQ(result.logs[0].qsos[1].detail,
              "OH3CC sent number 012, logged 013; OH3CC sent region PP, logged KE");
    // match gives the partner's QSO as log index and row.
    EXPECT_EQ(result.logs[0].qsos[1].match, (QsoPlace{2, 0}));
    EXPECT_EQ(result.logs[0].qsos[2].detail, "OH4DD sent report 599, logged 579");
    // The other sides received what OH1AA sent.
    EXPECT_EQ(VerdictsOf(result, 2), (std::vector{Confirmed}));
}

// The station that miscopied the call loses the QSO; the one whose log is right keeps it.
TEST(check_CrossCheck, ABustedCallCostsOnlyTheStationThatMiscopied) {
    // The first QSO's call is one edit from a station whose log has this one at the same time. It
    // becomes BustedCall for the log that miscopied, while the partner stays Confirmed and gets a
    // note. The third log's miscopy of this station likewise costs only that log.
    const std::vector<SubmittedLog> logs = {
        // OH1AA miscopied OH4DD as OH4DE.
        Log("OH1AA", {{"3510", "1805", "OH4DE"}, {"3510", "1806", "OH2BB"}}),
        Log("OH4DD", {{"3510", "1805", "OH1AA"}}),
        // OH2BB miscopied OH1AA as OH1AB, and got the number wrong as well.
        Log("OH2BB", {{"3510", "1806", "OH1AB", "001", "007"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{BustedCall, Confirmed}));
    EXPECT_EQ(result.logs[0].qsos[0].detail, "the QSO is in the log of OH4DD");
    EXPECT_EQ(result.logs[0].qsos[0].match, (QsoPlace{1, 0}));
    EXPECT_EQ(result.logs[0].qsos[1].note, "OH2BB logged the call as OH1AB");
    EXPECT_EQ(result.logs[0].qsos[1].match, (QsoPlace{2, 0}));
    EXPECT_EQ(VerdictsOf(result, 1), (std::vector{Confirmed}));
    EXPECT_EQ(result.logs[1].qsos[0].note, "OH1AA logged the call as OH4DE");
    EXPECT_EQ(VerdictsOf(result, 2), (std::vector{BustedCall}));
    // The checked score comes only from the confirmed second QSO: 2 points times one region gives
    // 2.
    EXPECT_EQ(result.logs[0].checkedScore, 2);
}

// A call one edit away that belongs to a station really worked at that time is no miscopy.
TEST(check_CrossCheck, ANeighbourWorkedForRealIsNoBust) {
    // The first QSO's station logged no QSO at that time. Although its call is one edit from a
    // station also worked, that station really was worked and confirms, so the first QSO is plain
    // NIL. The fourth log's call is one edit from the first log's, but the first log holds the
    // real QSO, so the fourth is NIL too.
    const std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "OH2BB"}, {"3510", "1801", "OH2BC"}}),
        Log("OH2BB", {{"3510", "1830", "OH9ZZ"}}),
        Log("OH2BC", {{"3510", "1801", "OH1AA"}}),
        Log("OH1AB", {{"3510", "1800", "OH2BC"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{NotInLog, Confirmed}));
    EXPECT_EQ(VerdictsOf(result, 3), (std::vector{NotInLog}));
}

// A call without a log that is worked from two logs is Unchecked, while one worked from only one
// log is Unique, however often. The fifth QSO repeats the fourth on 40 m and is Duplicate. A QSO
// with the log's own call is NIL.
TEST(check_CrossCheck, StationsWithoutALogAreUniqueOrUnchecked) {
    const std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "OH8XX"},
                      {"3510", "1801", "OH9ZZ"},
                      {"7010", "1802", "OH9ZZ"},
                      {"7010", "1803", "OH8XX"},
                      {"7010", "1809", "OH8XX"},
                      {"3510", "1810", "OH1AA"}}),
        Log("OH2BB", {{"3510", "1800", "OH8XX"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0),
              (std::vector{Unchecked, Unique, Unique, Unchecked, Duplicate, NotInLog}));
    // A Duplicate's match points into its own log at the QSO it repeats (row 3), which the detail
    // names 1-based as QSO 4.
    EXPECT_EQ(result.logs[0].qsos[4].match, (QsoPlace{0, 3}));
    EXPECT_EQ(result.logs[0].qsos[4].detail, "repeats QSO 4");
    EXPECT_EQ(result.logs[0].count(Unique), 2);
    EXPECT_EQ(VerdictsOf(result, 1), (std::vector{Unchecked}));
}

TEST(check_CrossCheck, TheCheckedScoreCountsConfirmedAndUncheckedQsos) {
    const std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "OH2BB", "001", "001", "KE"},
                      {"3510", "1801", "OH8XX", "002", "001", "VA"},
                      {"3510", "1802", "OH3CC", "003", "001", "UU"},
                      {"3510", "1803", "OH2BB", "004", "001", "PP"}}),
        Log("OH2BB", {{"3510", "1800", "OH1AA"}}),
        Log("OH3CC", {{"3510", "1830", "OH9ZZ"}}),
        Log("OH4DD", {{"3510", "1830", "OH8XX"}}),
    };
    // The claimed score is QSO points times distinct regions: 4 QSOs × 2 points × 4 regions = 32.
    // The checked score counts only Confirmed and Unchecked QSOs: 2 × 2 × 2 regions (KE, VA) = 8.
    const CrossCheckResult result = CrossCheck(logs, 3);
    ASSERT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed, Unchecked, NotInLog, Duplicate}));
    // Claimed as the Score tab has it: 4 QSOs of 2 points, KE VA UU PP.
    EXPECT_EQ(result.logs[0].claimedScore, 8 * 4);
    EXPECT_EQ(result.logs[0].checkedScore, 4 * 2);
}

// A submission that did not read as a log: it has no station and no rows, only the reason.
SubmittedLog NoLog(const std::string& fileName, const std::string& why) {
    SubmittedLog junk;
    junk.fileName = fileName;
    junk.notALog = why;
    return junk;
}

// Puts the file time into the file name too, so the "replaced by" text shows which copy won. A
// missing time shows as '?'.
SubmittedLog Written(SubmittedLog log, std::optional<std::int64_t> fileTime) {
    log.fileTime = fileTime;
    log.fileName += "@" + (fileTime ? IntToStr(*fileTime) : std::string("?"));
    return log;
}

// leftOut indices are positions in the vector passed in, and checked logs keep those same indices.
// Logs 3, 4 and 11 are the three kept. Of the same call, the copy written later wins, whatever its
// order, and without times the one given last wins. An unreadable frequency or a blank call or
// contest also leaves a log out.
TEST(check_CrossCheck, LogsThatCannotTakePartAreNamedAndLeftOut) {
    const char* const kEmpty = "it holds neither a START-OF-LOG: nor a QSO: line";
    std::vector<SubmittedLog> logs = {
        // Files that are no log decide nothing, however many.
        NoLog("empty.log", kEmpty),
        NoLog("binary.log", kEmpty),
        NoLog("utf16.log", "it is text in UTF-16"),
        Written(Log("OH1AA", {{"3510", "1800", "OH2BB"}}), 200),
        Log("OH2BB", {{"3510", "1800", "OH1AA"}}, "2017-09-23", " viitosten-syysottelu-cw "),
        Log("OH3CC", {{"3510", "1800", "OH1AA"}}, "2017-09-23", "NRAU CW"),
        Log(" ", {{"3510", "1800", "OH1AA"}}),
        // Given later but written earlier: the log written last is checked.
        Written(Log("oh1aa", {{"3510", "1800", "OH9ZZ"}}), 100),
        Log("OH4DD", {{"35l0", "1800", "OH1AA"}}),
        Log("OH5EE", {{"3510", "1800", "OH1AA"}}, "2017-09-23", " "),
        // Without a time of either, the log given last is checked.
        Log("OH6FF", {{"3510", "1830", "OH9ZZ"}}),
        Log("OH6FF", {{"3510", "1800", "OH1AA"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(result.contest, kContest);
    const std::vector<LeftOutLog> expected = {
        {0, "not a Cabrillo log: it holds neither a START-OF-LOG: nor a QSO: line"},
        {1, "not a Cabrillo log: it holds neither a START-OF-LOG: nor a QSO: line"},
        {2, "not a Cabrillo log: it is text in UTF-16"},
        {5, "a log of NRAU CW, not of the contest checked"},
        {6, "the log has no callsign"},
        {7, "replaced by OH1AA.log@200, a later log of the same call"},
        {8, "'35l0' is not a valid integer value"},
        {9, "the log names no contest"},
        {10, "replaced by OH6FF.log, a later log of the same call"},
    };
    EXPECT_EQ(result.leftOut, expected);
    ASSERT_EQ(result.logs.size(), 3u);
    EXPECT_EQ(VerdictsOf(result, 3), (std::vector{Confirmed}));
    // A station whose log was left out counts as one that sent none.
    EXPECT_EQ(VerdictsOf(result, 4), (std::vector{Confirmed}));
    // The kept copy of the repeated call worked a station whose log has no such QSO. Its earlier
    // copy played no part.
    EXPECT_EQ(VerdictsOf(result, 11), (std::vector{NotInLog}));
    // An empty input yields no checked logs rather than failing.
    EXPECT_EQ(CrossCheck({}, 3).logs.size(), 0u);

    // One log beside files that are no log is checked, whatever their number.
    const CrossCheckResult alone = CrossCheck(
        {NoLog("a.log", kEmpty), Log("OH1AA", {{"3510", "1800", "OH2BB"}}), NoLog("b", kEmpty)}, 3);
    // The contest is taken from the one real log even with junk files around it.
    EXPECT_EQ(alone.contest, kContest);
    ASSERT_EQ(alone.logs.size(), 1u);
    EXPECT_EQ(alone.logs[0].log, 1);
}

TEST(check_CrossCheck, ResultsRankByCheckedScoreOverallAndInTheirCategory) {
    std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "OH2BB"}, {"3510", "1801", "OH3CC"}}),
        Log("OH2BB", {{"3510", "1800", "OH1AA"}, {"7010", "1810", "OH3CC"}}),
        // Its first QSO received VA where OH1AA sent KE.
        Log("OH3CC", {{"3510", "1801", "OH1AA", "001", "001", "VA"}, {"7010", "1810", "OH2BB"}}),
    };
    logs[0].category = {"SINGLE-OP", "HIGH", "", ""};
    logs[1].category = {"SINGLE-OP", "LOW", "CW", ""};
    logs[2].category = logs[1].category;
    // Ranking goes by checked score. category_place is the rank among logs with the same claimed
    // category.
    const CrossCheckResult result = CrossCheck(logs, 3);
    const std::vector<std::string> expected = {
        "place,call,category_operator,category_power,category_mode,category_band,category_place,"
        "claimed,checked,confirmed,NIL,busted_call,busted_exchange,unique,duplicate,out_of_time,"
        "unchecked",
        "1,OH2BB,SINGLE-OP,LOW,CW,,1,8,8,2,0,0,0,0,0,0,0",
        "2,OH1AA,SINGLE-OP,HIGH,,,1,4,4,2,0,0,0,0,0,0,0",
        "3,OH3CC,SINGLE-OP,LOW,CW,,2,8,2,1,0,0,1,0,0,0,0",
    };
    // Two confirmed QSOs with KE on two bands score 2 × 2 × 2 = 8, against 4 for two on one band,
    // so a region counts once per band. The third log's busted first QSO leaves 2.
    EXPECT_EQ(ResultsCsv(result), expected);
}

// BaseCall drops what stands before or after the call, such as a country prefix, /P, /M, /QRP, a
// digit or another prefix. A trailing slash goes too, and a lone slash gives the empty string.
TEST(check_CrossCheck, BaseCallLeavesOutWhatAStationAddsAwayFromHome) {
    const std::pair<const char*, const char*> cases[] = {
        {"OH5ZZ", "OH5ZZ"},
        {"OH5ZZ/P", "OH5ZZ"},
        {"OH5ZZ/M", "OH5ZZ"},
        {"OH5ZZ/QRP", "OH5ZZ"},
        {"OH5ZZ/5", "OH5ZZ"},
        {"SM/OH5ZZ", "OH5ZZ"},
        {"SM/OH5ZZ/P", "OH5ZZ"},
        {"K1ABC/VE3", "K1ABC"},
        {"OH5ZZ/", "OH5ZZ"},
        {"", ""},
        {"/", ""},
    };
    for (const auto& [call, base] : cases) {
        EXPECT_EQ(BaseCall(call), base) << call;
    }
}

TEST(check_CrossCheck, APortableStationMatchesByItsCallThenByItsBaseCall) {
    const std::vector<SubmittedLog> logs = {
        Log("OH5ZZ/P", {{"3510", "1800", "OH1AA"},
                        {"3510", "1801", "OH2BB"},
                        {"3510", "1802", "OH3CC"},
                        {"7010", "1803", "OH6AB"}}),
        Log("OH1AA", {{"3510", "1800", "OH5ZZ/P"}, {"7010", "1805", "OH6AB"}}),
        Log("OH2BB", {{"3510", "1801", "oh5zz"}}),
        Log("OH3CC", {{"3510", "1802", "OH5ZZ/M"}}),
        Log("SM/OH6AB", {{"7010", "1805", "OH1AA"}, {"7010", "1803", "OH5ZZ/P"}}),
        // A station at home and the same call portable are two stations: the call as logged
        // wins over the base call.
        Log("OH7XY", {{"7010", "1810", "OH7XY/P"}, {"7010", "1820", "OH7XY"}}),
        Log("OH7XY/P", {{"7010", "1810", "OH7XY"}}),
        // A portable station that logged its own base call confirms nothing by itself.
        Log("OH8QQ/P", {{"7010", "1830", "OH8QQ"}}),
    };
    // A QSO matches first by full calls and only then by the base call on either side. The note
    // tells which side's call was reduced and to what.
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed, Confirmed, Confirmed, Confirmed}));
    const std::vector<std::string> notes = {
        "",
        "matched by the base call OH5ZZ: OH2BB logged OH5ZZ",
        "matched by the base call OH5ZZ: OH3CC logged OH5ZZ/M",
        "matched by the base call OH6AB: logged OH6AB, the log's call is SM/OH6AB",
    };
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(result.logs[0].qsos[i].note, notes[i]) << "QSO " << i + 1;
    }
    EXPECT_EQ(result.logs[2].qsos[0].note,
              "matched by the base call OH5ZZ: logged OH5ZZ, the log's call is OH5ZZ/P");
    EXPECT_EQ(VerdictsOf(result, 1), (std::vector{Confirmed, Confirmed}));
    EXPECT_EQ(VerdictsOf(result, 4), (std::vector{Confirmed, Confirmed}));
    EXPECT_EQ(result.logs[4].qsos[0].note, "matched by the base call OH6AB: OH1AA logged OH6AB");
    // OH7XY's own call is no QSO; OH7XY/P confirms the QSO with itself by its full call.
    EXPECT_EQ(VerdictsOf(result, 5), (std::vector{Confirmed, NotInLog}));
    EXPECT_EQ(result.logs[5].qsos[0].note, "");
    EXPECT_EQ(VerdictsOf(result, 6), (std::vector{Confirmed}));
    // A portable log whose only QSO is with its own base call finds no partner and is Unique.
    EXPECT_EQ(VerdictsOf(result, 7), (std::vector{Unique}));
    // QSOs confirmed through base calls keep their full points.
    EXPECT_EQ(result.logs[0].checkedScore, result.logs[0].claimedScore);
}

// A log's date is its first QSO's: when that one is wrong, the others keep their own dates.
TEST(check_CrossCheck, AMisdatedQsoMatchesOnItsTimeOfDayAndIsNoted) {
    // The first QSO has no date of its own, so it takes the log date 12-10 while the rest carry
    // 12-05. A match across dates holds when the time of day agrees within the tolerance, and both
    // sides note it. The third partner differs in date and in time (1850 against 1810). The fourth
    // agrees in time but logged number 005 for 004.
    const std::vector<SubmittedLog> logs = {
        Log("OH6NIO",
            {{"3510", "1800", "OH1AA"},
             {"3510", "1805", "OH2BB", "002", "001", "KE", "KE", "599", "2026-12-05"},
             {"3510", "1810", "OH3CC", "003", "001", "KE", "KE", "599", "2026-12-05"},
             {"3510", "1815", "OH4DD", "004", "001", "KE", "KE", "599", "2026-12-05"}},
            "2026-12-10"),
        Log("OH1AA", {{"3510", "1801", "OH6NIO"}}, "2026-12-05"),
        Log("OH2BB", {{"3510", "1805", "OH6NIO", "001", "002"}}, "2026-12-05"),
        // Another date, and another time of day as well: no QSO.
        Log("OH3CC", {{"3510", "1850", "OH6NIO", "001", "003"}}, "2026-12-04"),
        // Another date, the right time of day, but a wrong number.
        Log("OH4DD", {{"3510", "1815", "OH6NIO", "001", "005"}}, "2026-12-06"),
    };
    // With and without a period, the cross-date matches stay the same. The period turns only the
    // unmatched QSO dated 12-04 into OutOfTime. The fourth partner's QSO dated 12-06 stays
    // BustedExchange because its partner's time lies in the period.
    for (const bool period : {false, true}) {
        SCOPED_TRACE(period ? "with the period" : "without a period");
        CrossCheckOptions options;
        if (period) {
            options.period =
                ContestPeriod{*MinuteOfUtc("2026-12-05T1800"), *MinuteOfUtc("2026-12-05T1959")};
        }
        const CrossCheckResult result = CrossCheck(logs, options);
        EXPECT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed, Confirmed, NotInLog, Confirmed}));
        EXPECT_EQ(result.logs[0].qsos[0].note,
                  "on another day: 2026-12-10 18:00 here, 2026-12-05 18:01 in the log of OH1AA");
        EXPECT_EQ(result.logs[0].qsos[1].note, "");
        EXPECT_EQ(VerdictsOf(result, 1), (std::vector{Confirmed}));
        EXPECT_EQ(result.logs[1].qsos[0].note,
                  "on another day: 2026-12-05 18:01 here, 2026-12-10 18:00 in the log of OH6NIO");
        EXPECT_EQ(VerdictsOf(result, 3), (std::vector{period ? OutOfTime : NotInLog}));
        // Its partner's time lies in the period: so does the QSO.
        EXPECT_EQ(VerdictsOf(result, 4), (std::vector{BustedExchange}));
    }
}

// Minutes counted from 1970-01-01: day 20792 × 1440 plus the time of day. Only "YYYY-MM-DDTHHMM"
// or "YYYY-MM-DD HH:MM" is accepted. Mixed forms, hour 24, an impossible date, a leading blank,
// wrong field widths or the empty string give nullopt.
TEST(check_CrossCheck, MinuteOfUtcTakesTwoWritings) {
    const std::int64_t day = 20'792;  // 2026-12-05
    const struct {
        const char* text;
        std::optional<std::int64_t> minute;
    } cases[] = {
        {"2026-12-05T1800", day * 1440 + 18 * 60},
        {"2026-12-05 18:00", day * 1440 + 18 * 60},
        {"2026-12-05T0000", day * 1440},
        {"2026-12-05 23:59", day * 1440 + 23 * 60 + 59},
        {"2026-12-05T2400", std::nullopt},
        {"2026-12-05T18:00", std::nullopt},
        {"2026-12-05 1800", std::nullopt},
        {"2026-02-30T1800", std::nullopt},
        {" 2026-12-05T180", std::nullopt},
        {"2026-12-5T18000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MinuteOfUtc(c.text), c.minute) << c.text;
        // Each accepted value round-trips through UtcText, which writes the space-and-colon form.
        if (c.minute) {
            EXPECT_EQ(MinuteOfUtc(UtcText(*c.minute)), c.minute) << UtcText(*c.minute);
        }
    }
    EXPECT_EQ(UtcText(day * 1440 + 18 * 60 + 5), "2026-12-05 18:05");
}

// Both ends of the period count. 1800 and 1959 are in, while 1759 and 2000 are out. The QSO dated
// the 6th is out although its time of day is inside.
TEST(check_CrossCheck, QsosOutsideThePeriodAreOutOfTime) {
    const std::vector<SubmittedLog> logs = {
        Log("OH1AA",
            {{"3510", "1759", "OH2BB"},
             {"3510", "1800", "OH3CC"},
             {"7010", "1959", "OH2BB"},
             {"7010", "2000", "OH3CC"},
             {"7020", "1900", "OH4DD", "001", "001", "KE", "KE", "599", "2026-12-06"}},
            "2026-12-05"),
        Log("OH2BB", {{"3510", "1759", "OH1AA"}, {"7010", "1959", "OH1AA"}}, "2026-12-05"),
        Log("OH3CC", {{"3510", "1800", "OH1AA"}, {"7010", "2000", "OH1AA"}}, "2026-12-05"),
    };
    CrossCheckOptions options;
    options.period =
        ContestPeriod{*MinuteOfUtc("2026-12-05 18:00"), *MinuteOfUtc("2026-12-05 19:59")};
    const CrossCheckResult result = CrossCheck(logs, options);
    // A QSO with no partner log is OutOfTime, not Unique, when it lies outside the period.
    EXPECT_EQ(VerdictsOf(result, 0),
              (std::vector{OutOfTime, Confirmed, Confirmed, OutOfTime, OutOfTime}));
    EXPECT_EQ(result.logs[0].qsos[0].detail, "2026-12-05 17:59 is outside the contest period");
    EXPECT_EQ(result.logs[0].qsos[4].detail, "2026-12-06 19:00 is outside the contest period");
    // The out-of-time QSO still shows the other log's line.
    EXPECT_EQ(result.logs[0].qsos[0].match, (QsoPlace{1, 0}));
    // Two QSOs of 2 points, KE on two bands.
    EXPECT_EQ(result.logs[0].checkedScore, 4 * 2);
    EXPECT_EQ(VerdictsOf(result, 2), (std::vector{Confirmed, OutOfTime}));
    // Without a period nothing is out of time.
    EXPECT_EQ(CrossCheck(logs, 3).logs[0].count(OutOfTime), 0);
}

// Category tags are found regardless of case and surrounding blanks, with or without a space after
// the colon. The repeated CATEGORY-POWER after the QSO line is ignored, and a missing field prints
// as '-'.
TEST(check_CrossCheck, TheCategoryIsTakenAsClaimed) {
    const LogLines lines({"START-OF-LOG: 3.0", "CONTEST: NRAU CW", " category-operator: SINGLE-OP",
                          "CATEGORY-POWER:LOW ", "CATEGORY-MODE: CW", "CATEGORY-BAND: 80M",
                          "QSO:  3510 CW 2026-12-05 1800 OH1AA 599 001 KE OH2BB 599 001 UU",
                          "CATEGORY-POWER: HIGH", "END-OF-LOG:"});
    EXPECT_EQ(ClaimedCategoryOf(lines), (ClaimedCategory{"SINGLE-OP", "LOW", "CW", "80M"}));
    EXPECT_EQ(CategoryText(ClaimedCategoryOf(lines)), "SINGLE-OP LOW CW 80M");
    EXPECT_EQ(CategoryText(ClaimedCategoryOf(LogLines({"CATEGORY-MODE: SSB"}))), "- - SSB -");
}

// A contest of generated logs, each station working the next five, with one fault of each kind
// planted; every QSO that the table of faults does not name is confirmed without a note.
std::string GeneratedCall(int i) {
    // The digit cycles 1–9 by i mod 9, then come letters for i mod 26 and (7i + i/26) mod 26. For
    // example, i = 3 gives '4', 'D' and 21 → 'V', so "OH4DV".
    return std::string("OH") + static_cast<char>('1' + i % 9) + static_cast<char>('A' + i % 26) +
           static_cast<char>('A' + (i * 7 + i / 26) % 26);
}

// Minutes after midnight as four digits: 1099 gives 18 and 19, so "1819".
std::string Hhmm(int minute) {
    const auto two = [](int value) {
        return std::string{char('0' + value / 10), char('0' + value % 10)};
    };
    return two(minute / 60) + two(minute % 60);
}

// Each station i works i+d for d = 1..5 on 3510, and both sides log the time 18:00 + 15d + i mod
// 10. The latest is 19:24, inside the period used below.
TEST(check_CrossCheck, AGeneratedContestGetsTheVerdictsPlanted) {
    constexpr int kStations = 40;
    std::vector<std::string> calls;
    for (int i = 0; i < kStations; ++i) {
        calls.push_back(GeneratedCall(i));
    }
    calls[0] = "OH5ZZ/P";  // the others log it without the /P
    // Others log station 0 by its base call, so every QSO of or with it is matched by base call
    // and noted.
    const auto logged = [&](int i) { return i == 0 ? std::string("OH5ZZ") : calls[i]; };
    std::vector<std::vector<Qso>> qsos(kStations);
    for (int d = 1; d <= 5; ++d) {
        for (int i = 0; i < kStations; ++i) {
            const int j = (i + d) % kStations;
            const std::string time = Hhmm(18 * 60 + d * 15 + i % 10);
            qsos[static_cast<std::size_t>(i)].push_back({"3510", time, logged(j)});
            qsos[static_cast<std::size_t>(j)].push_back({"3510", time, logged(i)});
        }
    }
    const auto at = [&](int station) -> std::vector<Qso>& {
        return qsos[static_cast<std::size_t>(station)];
    };
    // Finds the first QSO of a station with the given worked station, and relies on such a QSO
    // existing.
    const auto with = [&](int station, int worked) -> Qso& {
        return *std::find_if(at(station).begin(), at(station).end(),
                             [&](const Qso& q) { return q.call == logged(worked); });
    };
    // NIL: OH2KK's QSO is missing from OH3LL's log.
    at(11).erase(std::find_if(at(11).begin(), at(11).end(),
                              [&](const Qso& q) { return q.call == calls[10]; }));
    // Busted call: station 20 miscopied station 21.
    const std::string busted = calls[21].substr(0, 4) + "Q";
    with(20, 21).call = busted;
    // Busted exchange: station 25 logged a wrong number from station 26.
    with(25, 26).receivedNumber = "002";
    // Unique, unchecked, duplicate, out of time (on another band: no duplicate).
    at(30).push_back({"3510", "1930", "OH0XYZ"});
    at(31).push_back({"3510", "1931", "OH0UN"});
    at(32).push_back({"3510", "1932", "OH0UN"});
    at(33).push_back({"3510", "1940", calls[34]});
    at(35).push_back({"7010", "2005", calls[36]});
    at(36).push_back({"7010", "2005", calls[35]});
    // Station 15's first QSO carries a wrong date, which becomes its log's date.
    for (Qso& qso : at(15)) {
        qso.date = "2026-12-05";
    }
    // The front QSO is the one with station 14, pushed when i was 14 at d = 1: 1080 + 15 + 4 =
    // 1099 minutes, 18:19, the time both notes show. Left undated, it takes the log date
    // 2026-12-10.
    at(15).front().date = "";
    const std::string misdated = at(15).front().call;

    // Index 0 is junk, so station i sits at index i+1, and the older log of station 16 lands at
    // kStations+1.
    std::vector<SubmittedLog> logs = {NoLog("junk.log", "it is text in UTF-16")};
    for (int i = 0; i < kStations; ++i) {
        logs.push_back(
            Log(calls[static_cast<std::size_t>(i)], at(i), i == 15 ? "2026-12-10" : "2026-12-05"));
        // Every station's log gets file time 2, so the later-given copy of station 16 with time 1
        // is the older one and is left out.
        logs.back().fileTime = 2;
    }
    // An older log of station 16, sent after the newer one, short of its first QSO.
    std::vector<Qso> older = at(16);
    older.erase(older.begin());
    logs.push_back(Log(calls[16], older, "2026-12-05"));
    logs.back().fileName = "older.log";
    logs.back().fileTime = 1;

    // nth counts earlier QSOs of the same log with the same worked call, so a second QSO with a
    // station is nth 1.
    const struct {
        std::string call;
        std::string worked;
        int nth;
        Verdict verdict;
        std::string note;
    } planted[] = {
        {calls[10], calls[11], 0, NotInLog, ""},
        {calls[20], busted, 0, BustedCall, ""},
        {calls[21], calls[20], 0, Confirmed, calls[20] + " logged the call as " + busted},
        {calls[25], calls[26], 0, BustedExchange, ""},
        {calls[30], "OH0XYZ", 0, Unique, ""},
        {calls[31], "OH0UN", 0, Unchecked, ""},
        {calls[32], "OH0UN", 0, Unchecked, ""},
        {calls[33], calls[34], 1, Duplicate, ""},
        {calls[35], calls[36], 1, OutOfTime, ""},
        {calls[36], calls[35], 1, OutOfTime, ""},
        {calls[15], misdated, 0, Confirmed,
         "on another day: 2026-12-10 18:19 here, 2026-12-05 18:19 in the log of " + misdated},
        {misdated, calls[15], 0, Confirmed,
         "on another day: 2026-12-05 18:19 here, 2026-12-10 18:19 in the log of " + calls[15]},
    };
    CrossCheckOptions options;
    options.period =
        ContestPeriod{*MinuteOfUtc("2026-12-05T1800"), *MinuteOfUtc("2026-12-05T1959")};
    const CrossCheckResult result = CrossCheck(logs, options);
    const std::vector<LeftOutLog> leftOut = {
        {0, "not a Cabrillo log: it is text in UTF-16"},
        {kStations + 1, "replaced by " + calls[16] + ".log, a later log of the same call"},
    };
    EXPECT_EQ(result.leftOut, leftOut);
    ASSERT_EQ(result.logs.size(), std::size_t{kStations});
    int found = 0;
    for (const CheckedLog& log : result.logs) {
        std::map<std::string, int> seen;
        for (const QsoCheck& qso : log.qsos) {
            // The worked call is read back from the submitted log by row, since a QsoCheck carries
            // the row, not the call.
            const std::string worked(
                logs[static_cast<std::size_t>(log.log)].log.cell(QsoColumn::Call, qso.row));
            const int nth = seen[worked]++;
            Verdict verdict = Confirmed;
            std::string note;
            for (const auto& fault : planted) {
                if (fault.call == log.call && fault.worked == worked && fault.nth == nth) {
                    verdict = fault.verdict;
                    note = fault.note;
                    ++found;
                }
            }
            SCOPED_TRACE(log.call + " with " + worked);
            EXPECT_EQ(qso.verdict, verdict);
            // For QSOs of or with station 0, only the base-call note is checked, since that note
            // is what they carry.
            if (log.call == calls[0] || worked == "OH5ZZ") {
                EXPECT_NE(qso.note.find("matched by the base call OH5ZZ"), std::string::npos)
                    << qso.note;
            } else {
                EXPECT_EQ(qso.note, note);
            }
        }
    }
    // Every planted fault must be met, so a fault that lands on no QSO fails here.
    EXPECT_EQ(found, static_cast<int>(std::size(planted)));
}

// The page holds no script, and text taken from logs is escaped. Links use a file name in which
// '<' and '>' become underscores and '&' becomes %26, and the call shows uppercased.
TEST(check_CrossCheck, TheResultsPageLinksEveryEntryAndEscapesWhatTheLogsSay) {
    std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "OH2BB"}}),
        Log("OH2BB<i>&", {{"3510", "1800", "OH1AA"}}),
        Log("OH3CC", {{"3510", "1800", "OH1AA"}}),
    };
    logs[0].category = {"SINGLE-OP", "LOW", "CW", "80M"};
    logs[1].category = {"MULTI-ONE", "HIGH \"<b>\"", "", ""};
    logs[2].category = logs[0].category;
    const CrossCheckResult result = CrossCheck(logs, 3);
    std::string page;
    for (const std::string& line : ResultsHtml(result, logs)) {
        page += line + "\n";
    }
    EXPECT_NE(page.find("<meta name=\"viewport\""), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Category text is built by CategoryText and then escaped, quotes and brackets included, with
    // empty fields as '-'.
    EXPECT_NE(page.find("<h2>MULTI-ONE HIGH &quot;&lt;b&gt;&quot; - -</h2>"), std::string::npos);
    EXPECT_NE(page.find("<h2>SINGLE-OP LOW CW 80M</h2>"), std::string::npos);
    // Each checked log once, linked to its report by a name safe in a URL.
    const struct {
        const char* call;
        const char* link;
    } entries[] = {
        {"OH1AA", "<a href=\"OH1AA.txt\">OH1AA</a>"},
        {"OH2BB<I>&", "<a href=\"OH2BB_I_%26.txt\">OH2BB&lt;I&gt;&amp;</a>"},
        {"OH3CC", "<a href=\"OH3CC.txt\">OH3CC</a>"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.call);
        const std::size_t first = page.find(entry.link);
        EXPECT_NE(first, std::string::npos);
        // A second search from just past the first hit must fail: each entry links once.
        EXPECT_EQ(page.find(entry.link, first + 1), std::string::npos);
    }
    // The uppercased call contains <I>, so its absence shows no raw markup from a log reached the
    // page.
    EXPECT_EQ(page.find("<I>"), std::string::npos);
    // HtmlText turns the control byte into the replacement character and writes the byte that is
    // not UTF-8 as UTF-8. The apostrophe becomes a numeric reference.
    EXPECT_EQ(HtmlText("a\x1b\xe4'"), "a\xEF\xBF\xBD\xC3\xA4&#39;");
}

}  // namespace
}  // namespace lumivex
