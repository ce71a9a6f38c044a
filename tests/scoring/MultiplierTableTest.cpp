/*
 * Checks how LoadMultiplierTable fills a MultiplierTable from a contest name. A name holding
 * 'NRAU' in capitals, even inside a word, gives the 134-code table, and small letters or gaps give
 * the 18-code Finnish one; both set two points per QSO. The Finnish codes sit inside the NRAU
 * table from slot 52. Loading Finnish over NRAU rewrites only slots 0 to 18, so the later NRAU
 * codes stay behind. A second identical load is checked to change nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scoring/core/MultiplierTable.h"

namespace lumivex {
namespace {

// Slots 0 to count - 1, each code followed by a blank.
std::string Codes(const MultiplierTable& table, int first, int count) {
    std::string codes;
    for (int slot = first; slot < first + count; ++slot) {
        // Each code is two bytes plus a blank, so slot first + n starts at offset 3n in the
        // result; the kNrau.substr(19 * 3) check relies on this.
        codes += table.Mults[static_cast<std::size_t>(slot)].text() + " ";
    }
    return codes;
}

// The 18 Finnish codes in slot order, in the form Codes returns.
const std::string kFinnish = "AL KE LA PP EK KL PH PS EP KP PM ES KT PK UU KU PO VA ";

// All 134 NRAU codes in slot order, three characters per slot.
const std::string kNrau =
    "HM JR PU TL HR LN RP VC IV LV SR VO JG PL TA VP AA JA OP SV "
    "AK MR OS TE BU NO RL TR FI NT SF VF HE OF ST VG HO AT KN SI "
    "UT KD MM SU VU KI PA TG VV KM PN TI AL KE LA PP EK KL PH PS "
    "EP KP PM ES KT PK UU KU PO VA AH FY RI SS BH GR RK VI FA KH "
    "RO VJ FB NJ SJ VS BL JO OR VB DA KA SE VD GA KR SL VL GO NB "
    "SO VM HA OG UP NV JL IS AI GU LU SD AU JE MD TS BA JP OE TU "
    "BV KG PR VE CE KV RE VK DG LI RR VR DO LM ";

TEST(scoring_MultiplierTable, StartsEmpty) {
    const MultiplierTable table;
    EXPECT_EQ(table.MultCount, 0);
    EXPECT_EQ(table.QsoPoints, 0);
    for (const MultCode& code : table.Mults) {
        EXPECT_TRUE(code.empty());
    }
}

TEST(scoring_MultiplierTable, ContestTextChoosesTheTable) {
    struct Case {
        const char* contest;
        int multCount;
    };
    const Case cases[] = {
        {"NRAU SSB ", 134},  {"NRAU CW", 134}, {"XNRAUBALTIC", 134}, {"nrau ssb ", 18},
        {"Nrau-Baltic", 18}, {"", 18},         {"SRAL CW", 18},      {"N R A U", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        MultiplierTable table;
        LoadMultiplierTable(table, c.contest);
        EXPECT_EQ(table.MultCount, c.multCount);
        EXPECT_EQ(table.QsoPoints, 2);  // NRAU too, even as the first load of a run
    }
}

TEST(scoring_MultiplierTable, FinnishTable) {
    MultiplierTable table;
    LoadMultiplierTable(table, "SRAL");
    EXPECT_EQ(Codes(table, 0, 18), kFinnish);
    // On a fresh table, every slot after the 18 loaded codes, up to kMultSlots, stays empty.
    for (int slot = 18; slot < kMultSlots; ++slot) {
        EXPECT_TRUE(table.Mults[static_cast<std::size_t>(slot)].empty()) << slot;
    }
}

TEST(scoring_MultiplierTable, NrauTable) {
    MultiplierTable table;
    LoadMultiplierTable(table, "NRAU");
    EXPECT_EQ(Codes(table, 0, 134), kNrau);
    EXPECT_TRUE(table.Mults[134].empty());
    EXPECT_EQ(Codes(table, 52, 18), kFinnish);

    // Collecting the 134 texts into a set shows that no code repeats, and the loop checks that
    // each code is two bytes.
    std::set<std::string> distinct;
    for (int slot = 0; slot < table.MultCount; ++slot) {
        const MultCode& code = table.Mults[static_cast<std::size_t>(slot)];
        EXPECT_EQ(code.size(), 2u) << slot;
        distinct.insert(code.text());
    }
    EXPECT_EQ(distinct.size(), 134u);
}

// Loading Finnish after NRAU drops MultCount to 18 and empties only slot 18. Slots 19 to 133 keep
// stale NRAU codes, which the score must ignore because they lie past MultCount.
TEST(scoring_MultiplierTable, FinnishAfterNrauEmptiesSlot18AndLeavesTheRest) {
    MultiplierTable table;
    LoadMultiplierTable(table, "NRAU");
    LoadMultiplierTable(table, "OH-Aktiviteetti");
    EXPECT_EQ(table.MultCount, 18);
    EXPECT_EQ(table.QsoPoints, 2);
    EXPECT_EQ(Codes(table, 0, 18), kFinnish);
    EXPECT_TRUE(table.Mults[18].empty());
    EXPECT_EQ(Codes(table, 19, 115), kNrau.substr(19 * 3));
}

// The earlier states are a fresh table, an NRAU table and a Finnish table. 'twice' is copied from
// 'once' before the loads, so any difference can only come from the repeated load.
TEST(scoring_MultiplierTable, LoadingTwiceIsLoadingOnce) {
    for (const char* earlier : {"(none)", "NRAU", "SRAL"}) {
        for (const char* contest : {"NRAU", "SRAL"}) {
            SCOPED_TRACE(std::string(earlier) + " then " + contest);
            MultiplierTable once;
            if (earlier != std::string("(none)")) {
                LoadMultiplierTable(once, earlier);
            }
            MultiplierTable twice = once;
            LoadMultiplierTable(once, contest);
            LoadMultiplierTable(twice, contest);
            LoadMultiplierTable(twice, contest);
            EXPECT_TRUE(once == twice);
        }
    }
}

}  // namespace
}  // namespace lumivex
