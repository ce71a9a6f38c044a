#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "entry/core/LoggingKeys.h"
#include "entry/core/LoggingWindow.h"
#include "log/core/LogDocument.h"
#include "log/core/QsoColumns.h"
#include "platform/core/Errors.h"

namespace lumivex {
namespace {

// The ten cells of a row the grid shows; the logging window leaves the QSO's own date empty.
constexpr int kGridColumns = QsoColumn::Date;

std::vector<std::string> RowCells(const LogDocument& grid, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < kGridColumns; ++column) {
        cells.emplace_back(grid.cell(column, row));
    }
    return cells;
}

TEST(entry_SplitExchange, AcceptsOneDigitOrMoreAndExactlyTwoLetters) {
    struct Case {
        const char* text;
        std::optional<Exchange> expected;
    };
    const Case cases[] = {
        {"12KE", Exchange{"12", "KE"}},
        {"12 KE", Exchange{"12", "KE"}},
        {"KE12", Exchange{"12", "KE"}},
        {"K12E", Exchange{"12", "KE"}},
        {"1KE", Exchange{"1", "KE"}},
        {"1-2/K.E", Exchange{"12", "KE"}},
        {"12\xc4KE", Exchange{"12", "KE"}},  // letters outside A-Z are dropped
        {"12K", std::nullopt},
        {"12KEX", std::nullopt},
        {"KEL", std::nullopt},
        {"123", std::nullopt},
        {"12ke", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitExchange(c.text), c.expected) << '"' << c.text << '"';
    }
}

class AppendGrid : public testing::Test {
  protected:
    AppendGrid() {
        settings.regionBoxText = "KE Keski-Suomi";
        settings.timeText = "0000";
    }

    void Append(std::string call = "OH2ABC") { AppendQso(grid, settings, call, "12", "KE"); }

    LogDocument grid;
    AppendSettings settings;
};

using entry_AppendQso = AppendGrid;

TEST_F(entry_AppendQso, FreshGridGetsRowZeroOnTheBandDefault) {
    for (bool band80 : {true, false}) {
        grid = LogDocument();
        settings.band80 = band80;
        Append();
        const std::vector<std::string> expected = {
            "1", band80 ? "3500" : "7000", "0000", "599", "001", "KE", "OH2ABC", "599", "12", "KE"};
        EXPECT_EQ(RowCells(grid, 0), expected);
        EXPECT_EQ(grid.rowCount(), 1);
    }
}

TEST_F(entry_AppendQso, FollowsThePreviousQsoAndTheBand) {
    grid.setCell(1, 0, "3525");
    grid.setCell(4, 0, "007");
    Append();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 1), "2");  // the "#" column counts the first QSO as 1
    EXPECT_EQ(grid.cell(1, 1), "3525");
    EXPECT_EQ(grid.cell(4, 1), "008");

    settings.band80 = false;
    Append();
    Append();
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(1, 2), "7000");
    EXPECT_EQ(grid.cell(4, 2), "009");
    EXPECT_EQ(grid.cell(1, 3), "7000");
    EXPECT_EQ(grid.cell(4, 3), "010");
}

TEST_F(entry_AppendQso, CarriesTheFrequencyWithinTheBand) {
    struct Case {
        bool band80;
        const char* previous;
        const char* expected;
    };
    const Case cases[] = {
        {true, "3850", "3500"},    {true, "3800", "3800"},  {true, "7025", "3500"},
        {true, "1830", "1830"},    {false, "6999", "7000"}, {false, "7000", "7000"},
        {false, "14000", "14000"}, {false, "3525", "7000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.band80 ? "80 m after " : "40 m after ") << c.previous);
        grid = LogDocument();
        grid.setCell(1, 0, c.previous);
        grid.setCell(4, 0, "001");
        settings.band80 = c.band80;
        Append();
        EXPECT_EQ(grid.cell(1, 1), c.expected);
    }
}

TEST_F(entry_AppendQso, SentNumberWrapsAfter999) {
    grid.setCell(1, 0, "3500");
    grid.setCell(4, 0, "999");
    Append();
    Append();
    EXPECT_EQ(grid.cell(4, 1), "000");
    EXPECT_EQ(grid.cell(4, 2), "001");
}

TEST_F(entry_AppendQso, OverwritesTheRowBelowTheLastFrequency) {
    grid.setRowCount(4);
    grid.setCell(1, 0, "3500");
    grid.setCell(4, 0, "001");
    // Row 1 was typed into the grid without a frequency; row 2 has one blank as frequency.
    grid.setCell(2, 1, "1405");
    grid.setCell(6, 1, "OH9X");
    grid.setCell(8, 1, "33");
    Append("OH2ABC");
    EXPECT_EQ(RowCells(grid, 1), (std::vector<std::string>{"2", "3500", "0000", "599", "002", "KE",
                                                           "OH2ABC", "599", "12", "KE"}));
    EXPECT_EQ(grid.rowCount(), 4);

    // A cell of blanks counts as a frequency, and the rows below the new one are left alone.
    grid.setCell(1, 2, " ");
    grid.setCell(4, 2, "5");
    grid.setCell(6, 4, "OH1AA");
    EXPECT_THROW(Append(), ConversionError);  // " " is no frequency to carry
    EXPECT_EQ(RowCells(grid, 3), std::vector<std::string>(kGridColumns));
    EXPECT_EQ(grid.cell(6, 4), "OH1AA");
}

// The Enter walk leaves the row below the last QSO with a frequency and nothing else: the next
// QSO goes into that row, numbered after the QSO above and on the row's own frequency.
TEST_F(entry_AppendQso, WritesIntoARowOnlyStarted) {
    grid.setRowCount(3);
    for (const auto& [column, text] :
         {std::pair{0, "1"}, {1, "3525"}, {2, "1400"}, {3, "599"}, {4, "007"}, {6, "OH1AA"}}) {
        grid.setCell(column, 0, text);
    }
    grid.setCell(0, 1, "2");
    grid.setCell(1, 1, "3530");
    grid.setCell(9, 1, " ");  // blanks are nothing
    EXPECT_TRUE(IsPreStartedRow(grid.rows(), 1));
    ASSERT_TRUE(NextAppendPlace(grid, true));
    EXPECT_EQ(NextAppendPlace(grid, true)->row, 1);
    EXPECT_EQ(NextAppendPlace(grid, true)->frequency, "3530");

    Append();
    EXPECT_EQ(RowCells(grid, 1), (std::vector<std::string>{"2", "3530", "0000", "599", "008", "KE",
                                                           "OH2ABC", "599", "12", "KE"}));
    EXPECT_EQ(grid.rowCount(), 3);

    // On the other band the started row's frequency is corrected as a carried one; a started
    // first row gets the first number.
    for (const auto& [band80, started, expected] :
         {std::tuple{false, "3530", "7000"}, std::tuple{true, "3530", "3530"}}) {
        grid = LogDocument();
        grid.setCell(1, 0, started);
        settings.band80 = band80;
        Append();
        EXPECT_EQ(grid.cell(1, 0), expected);
        EXPECT_EQ(grid.cell(4, 0), "001");
        EXPECT_EQ(grid.rowCount(), 1);
    }
}

TEST(entry_IsPreStartedRow, OnlyAFrequencyAndTheNumber) {
    QsoRows rows;
    rows.setRow(0, {"1", "3500"});
    rows.setRow(1, {"", " "});
    rows.setRow(2, {"", "3500", "", "", "", "", "", "", "", "0"});
    rows.setRow(3, {"5", "", "1400"});
    EXPECT_TRUE(IsPreStartedRow(rows, 0));
    EXPECT_TRUE(IsPreStartedRow(rows, 1));
    EXPECT_FALSE(IsPreStartedRow(rows, 2));
    EXPECT_FALSE(IsPreStartedRow(rows, 3));
    EXPECT_FALSE(IsPreStartedRow(rows, 4));  // no frequency at all
}

TEST_F(entry_AppendQso, BadSentNumberWritesNothing) {
    grid.setCell(1, 0, "3500");
    grid.setCell(6, 0, "OH1AA");  // a QSO without its sent number
    grid.setCell(6, 1, "OH9X");   // stored in the row not yet shown
    try {
        Append();
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), "'' is not a valid integer value");
    }
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(6, 1), "OH9X");
    EXPECT_EQ(grid.cell(0, 1), "");
}

TEST_F(entry_AppendQso, BadFrequencyComesAfterTheGridGrew) {
    grid.setCell(1, 0, "35x0");
    grid.setCell(4, 0, "004");
    try {
        Append();
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_EQ(std::string(error.what()), "'35x0' is not a valid integer value");
    }
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(RowCells(grid, 1), std::vector<std::string>(kGridColumns));
}

TEST(entry_LoggingKeys, SpaceOrEnterInTheCallMovesOnAndIsConsumed) {
    const CallKeyAction moveOn{.moveFocusToMsg = true, .consumeKey = true};
    EXPECT_EQ(OnCallEditKey(' '), moveOn);
    EXPECT_EQ(OnCallEditKey('\r'), moveOn);
    EXPECT_EQ(OnCallEditKey('O'), CallKeyAction{});
    EXPECT_EQ(OnCallEditKey('2'), CallKeyAction{});
}

MsgKeyDecision BackToCall() {
    MsgKeyDecision decision;
    decision.focusCallEdit = true;
    decision.consumeKey = true;
    return decision;
}

MsgKeyDecision Commit(std::optional<Exchange> exchange) {
    MsgKeyDecision decision;
    decision.consumeKey = true;
    decision.commit = true;
    decision.exchange = std::move(exchange);
    return decision;
}

// Types `keys` into the exchange edit as the window would: each key is added unless consumed.
struct Typed {
    std::string text;
    std::vector<MsgKeyDecision> decisions;
};

Typed TypeExchange(std::string_view call, std::string_view keys) {
    Typed typed;
    for (char key : keys) {
        MsgKeyDecision decision = OnMsgEditKey(key, call, typed.text);
        if (!decision.consumeKey && key != '\r') {
            typed.text += key;
        }
        typed.decisions.push_back(std::move(decision));
    }
    return typed;
}

TEST(entry_LoggingKeys, LettersEchoTheShortExchangeInTheStatusBar) {
    const Typed typed = TypeExchange("OH2ABC", "12KE\r");
    ASSERT_EQ(typed.decisions.size(), 5u);
    EXPECT_EQ(typed.decisions[0], MsgKeyDecision{});
    EXPECT_EQ(typed.decisions[1], MsgKeyDecision{});
    EXPECT_EQ(typed.decisions[2].panelText, "12");
    EXPECT_EQ(typed.decisions[3].panelText, "12K");
    EXPECT_EQ(typed.decisions[4], Commit(Exchange{"12", "KE"}));

    // No echo once the text holds four characters or a blank.
    EXPECT_EQ(OnMsgEditKey('E', "OH2ABC", "123K"), MsgKeyDecision{});
    EXPECT_EQ(OnMsgEditKey('K', "OH2ABC", "12 "), MsgKeyDecision{});
    EXPECT_EQ(OnMsgEditKey('\xe4', "OH2ABC", "").panelText, "");  // code 228 counts as a letter
}

TEST(entry_LoggingKeys, EarlySpaceGoesBackToTheCallWithoutLanding) {
    const MsgKeyDecision back = BackToCall();
    EXPECT_EQ(OnMsgEditKey(' ', "OH2ABC", ""), back);
    EXPECT_EQ(OnMsgEditKey(' ', "OH2ABC", "1"), back);
    EXPECT_EQ(OnMsgEditKey(' ', "OH2ABC", "12"), MsgKeyDecision{});  // lands in the exchange

    const Typed typed = TypeExchange("OH2ABC", "1 KE");
    EXPECT_EQ(typed.decisions[1], back);
    EXPECT_EQ(typed.text, "1KE");  // the blank never reached the edit
}

TEST(entry_LoggingKeys, EnterCommitsOnlyAFullCallAndExchange) {
    EXPECT_EQ(OnMsgEditKey('\r', "OH", "12KE"), BackToCall());
    EXPECT_EQ(OnMsgEditKey('\r', "OH2", "1KE"), Commit(Exchange{"1", "KE"}));

    // An exchange that cannot be logged keeps both texts and the focus, and says why.
    MsgKeyDecision refused;
    refused.consumeKey = true;
    refused.refusal = std::string(LoggingNotice::kBadExchange);
    for (const std::string_view exchange : {"KE", "12K", "KEL", "040O", "12KEL"}) {
        EXPECT_EQ(OnMsgEditKey('\r', "SM6AAA", exchange), refused) << exchange;
    }
}

TEST(entry_LoggingKeys, OnlyATimeOfDayIsLogged) {
    for (const std::string_view time : {"0000", "0959", "2359"}) {
        EXPECT_EQ(TimeRefusal(time), std::nullopt) << time;
    }
    for (const std::string_view time : {"0690", "2400", "", "12", " 123", "12:3", "9:5:"}) {
        EXPECT_EQ(TimeRefusal(time),
                  std::string(LoggingNotice::kBadTimePrefix) + "'" + std::string(time) + "'")
            << time;
    }
}

// Escape drops the QSO being typed from either edit, whatever they hold; it logs nothing.
TEST(entry_LoggingKeys, EscapeClearsBothEdits) {
    const CallKeyAction callClear{.consumeKey = true, .clearBoth = true};
    EXPECT_EQ(OnCallEditKey('\x1b'), callClear);

    MsgKeyDecision msgClear;
    msgClear.consumeKey = true;
    msgClear.clearBoth = true;
    for (const auto& [call, msg] :
         {std::pair<std::string_view, std::string_view>{"", ""}, {"OH2ABC", "12KE"}, {"OH", "1"}}) {
        EXPECT_EQ(OnMsgEditKey('\x1b', call, msg), msgClear) << call << " " << msg;
    }
}

}  // namespace
}  // namespace lumivex
