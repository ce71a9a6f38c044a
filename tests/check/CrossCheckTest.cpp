// The organiser's cross-check on small logs made here, each showing one rule. The reports of a
// whole set of logs are compared with golden files in the command line's tests.
#include "check/core/CrossCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/core/CrossCheckReport.h"
#include "log/core/QsoColumns.h"

namespace lumivex {
namespace {

constexpr const char* kContest = "VIITOSTEN-SYYSOTTELU-CW";

// One QSO as the rules see it: band by frequency, time, what was sent and what was received.
struct Qso {
    const char* frequency;
    const char* time;
    const char* call;
    const char* sentNumber = "001";
    const char* receivedNumber = "001";
    const char* receivedRegion = "KE";
    const char* sentRegion = "KE";
    const char* receivedReport = "599";
};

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
                     q.receivedReport, q.receivedNumber, q.receivedRegion});
    }
    submitted.log.replaceRows(std::move(rows), static_cast<int>(qsos.size()) + 1);
    return submitted;
}

// The verdicts of one log's QSOs in row order.
std::vector<Verdict> VerdictsOf(const CrossCheckResult& result, int log) {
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
        // Its times pass midnight: the QSO at 0001 is on 2018-01-01.
        Log("OH2BB", {{"3510", "2330", "OH9ZZ"}, {"3510", "0001", "OH1AA"}}, "2017-12-31"),
        // Its date is the next day's already.
        Log("OH3CC", {{"3510", "0002", "OH1AA"}}, "2018-01-01"),
        // Four minutes apart is too far for three.
        Log("OH4DD", {{"3510", "2354", "OH1AA"}}, "2017-12-31"),
        // The same time on the other band is another QSO.
        Log("OH5EE", {{"3510", "2355", "OH1AA"}}, "2017-12-31"),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed, Confirmed, NotInLog, NotInLog}));
    EXPECT_EQ(VerdictsOf(CrossCheck(logs, 4), 0),
              (std::vector{Confirmed, Confirmed, Confirmed, NotInLog}));
    EXPECT_EQ(result.logs[0].qsos[2].detail, "not in the log of OH4DD");
}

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
    EXPECT_EQ(result.logs[0].qsos[1].match, (QsoPlace{2, 0}));
    EXPECT_EQ(result.logs[0].qsos[2].detail, "OH4DD sent report 599, logged 579");
    // The other sides received what OH1AA sent.
    EXPECT_EQ(VerdictsOf(result, 2), (std::vector{Confirmed}));
}

TEST(check_CrossCheck, ABustedCallCostsTheQsoOnBothSides) {
    const std::vector<SubmittedLog> logs = {
        // OH1AA miscopied OH4DD as OH4DE.
        Log("OH1AA", {{"3510", "1805", "OH4DE"}, {"3510", "1806", "OH2BB"}}),
        Log("OH4DD", {{"3510", "1805", "OH1AA"}}),
        // OH2BB miscopied OH1AA as OH1AB.
        Log("OH2BB", {{"3510", "1806", "OH1AB"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{BustedCall, BustedCall}));
    EXPECT_EQ(result.logs[0].qsos[0].detail, "the QSO is in the log of OH4DD");
    EXPECT_EQ(result.logs[0].qsos[0].match, (QsoPlace{1, 0}));
    EXPECT_EQ(result.logs[0].qsos[1].detail, "OH2BB logged OH1AB");
    EXPECT_EQ(VerdictsOf(result, 1), (std::vector{BustedCall}));
    EXPECT_EQ(VerdictsOf(result, 2), (std::vector{BustedCall}));
}

// A call one edit away that belongs to a station really worked at that time is no miscopy.
TEST(check_CrossCheck, ANeighbourWorkedForRealIsNoBust) {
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
    const CrossCheckResult result = CrossCheck(logs, 3);
    ASSERT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed, Unchecked, NotInLog, Duplicate}));
    // Claimed as the Score tab has it: 4 QSOs of 2 points, KE VA UU PP.
    EXPECT_EQ(result.logs[0].claimedScore, 8 * 4);
    EXPECT_EQ(result.logs[0].checkedScore, 4 * 2);
}

TEST(check_CrossCheck, LogsThatCannotTakePartAreNamedAndLeftOut) {
    std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "OH2BB"}}),
        Log("OH2BB", {{"3510", "1800", "OH1AA"}}, "2017-09-23", " viitosten-syysottelu-cw "),
        Log("OH3CC", {{"3510", "1800", "OH1AA"}}, "2017-09-23", "NRAU CW"),
        Log(" ", {{"3510", "1800", "OH1AA"}}),
        Log("oh1aa", {{"3510", "1800", "OH2BB"}}),
        Log("OH4DD", {{"35l0", "1800", "OH1AA"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    EXPECT_EQ(result.contest, kContest);
    const std::vector<LeftOutLog> expected = {
        {2, "a log of NRAU CW, not of the contest checked"},
        {3, "the log has no callsign"},
        {4, "a second log of OH1AA"},
        {5, "'35l0' is not a valid integer value"},
    };
    EXPECT_EQ(result.leftOut, expected);
    ASSERT_EQ(result.logs.size(), 2u);
    EXPECT_EQ(VerdictsOf(result, 0), (std::vector{Confirmed}));
    // A station whose log was left out counts as one that sent none.
    EXPECT_EQ(VerdictsOf(result, 1), (std::vector{Confirmed}));
    EXPECT_EQ(CrossCheck({}, 3).logs.size(), 0u);
}

TEST(check_CrossCheck, ResultsRankByCheckedScore) {
    const std::vector<SubmittedLog> logs = {
        Log("OH1AA", {{"3510", "1800", "OH2BB"}, {"3510", "1801", "OH3CC"}}),
        Log("OH2BB", {{"3510", "1800", "OH1AA"}, {"7010", "1810", "OH3CC"}}),
        // Its first QSO received VA where OH1AA sent KE.
        Log("OH3CC", {{"3510", "1801", "OH1AA", "001", "001", "VA"}, {"7010", "1810", "OH2BB"}}),
    };
    const CrossCheckResult result = CrossCheck(logs, 3);
    const std::vector<std::string> expected = {
        "place,call,claimed,checked,confirmed,NIL,busted_call,busted_exchange,unique,duplicate,"
        "unchecked",
        "1,OH2BB,8,8,2,0,0,0,0,0,0",
        "2,OH1AA,4,4,2,0,0,0,0,0,0",
        "3,OH3CC,8,2,1,0,0,1,0,0,0",
    };
    EXPECT_EQ(ResultsCsv(result), expected);
}

}  // namespace
}  // namespace lumivex
