// The date of each QSO: given when a log is typed past midnight (the Enter walk and the logging
// window), kept when a file is read, and the same in every output.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../cabrillo/TempFolder.h"
#include "../support/AdifReader.h"
#include "adif/core/AdifWriter.h"
#include "app/core/CommandLine.h"
#include "app/core/LogSession.h"
#include "log/core/QsoColumns.h"
#include "platform/core/GridStore.h"
#include "platform/core/Text.h"

namespace lumivex {
namespace {

// 2026-12-12 18:00 UTC: "today" for the tests.
constexpr std::time_t kToday = 1'797'098'400;
const std::string kTodayDate = "2026-12-12";

std::string DateOf(std::time_t time) {
    const std::chrono::year_month_day day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::from_time_t(time))};
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// A session started without a backup, so dated today, that keeps what it tells.
struct TypingSession {
    TempFolder folder;
    LogSession session;
    std::vector<std::string> notices;
    GridStore grid{QsoColumn::Date, 1};
    int typed = 0;

    TypingSession() {
        session.startWithBackup(folder.file("Bak.log"), [] { return kToday; });
        session.tell = [this](const std::string& notice) { notices.push_back(notice); };
        grid.view(session.log());
    }

    // One QSO typed in the logging window.
    void logInWindow(const std::string& time) {
        AppendSettings settings;
        settings.regionBoxText = "UU";
        settings.timeText = time;
        session.appendQso(settings, "OH" + std::to_string(++typed) + "AA", "12", "KE");
    }

    // One QSO typed in the grid, Enter after each cell, as FastLogging walks it: the frequency
    // (filled), the time, the call, the report (filled), the number and the region.
    void typeInGrid(const std::string& time) {
        AutoFillSwitches switches;
        switches.autoUpdate = true;
        switches.fastLogging = true;
        switches.regionBoxText = "UU";
        const auto enter = [&] { session.enterInGrid(grid, switches); };
        // The operator goes to the row below the last QSO, where the walk of the QSO before
        // left the cursor unless the logging window logged it.
        int next = session.log().rowCount();
        while (next > 0 && !IsWrittenRow(session.log(), next - 1)) {
            --next;
        }
        if (grid.row() != next) {
            if (grid.rowCount() <= next) {
                grid.setRowCount(next + 1);
            }
            grid.setCursor(QsoColumn::Frequency, next);
        }
        const auto type = [&](const std::string& text) {
            grid.setCell(grid.column(), grid.row(), text);
            enter();
        };
        if (grid.column() == QsoColumn::Frequency) {
            enter();
        }
        type(time);
        type("OH" + std::to_string(++typed) + "AA");
        enter();
        type("12");
        type("KE");
    }

    std::vector<std::string> dates() const {
        std::vector<std::string> dates;
        const LogDocument& log = session.log();
        for (int row = 0; row < log.rowCount(); ++row) {
            if (IsWrittenRow(log, row)) {
                dates.emplace_back(QsoDate(log.station(), log.rows(), row));
            }
        }
        return dates;
    }
};

enum class FrontEnd { LoggingWindow, EnterWalk };

struct TypedCase {
    const char* name;
    std::vector<std::string> times;
    std::vector<std::string> dates;
    std::vector<std::string> notices;
};

const TypedCase kTypedCases[] = {
    {"past midnight the date moves on, and the QSOs after follow",
     {"2300", "2359", "0002", "0010"},
     {"2026-12-12", "2026-12-12", "2026-12-13", "2026-12-13"},
     {"QSO 3: the date moves on to 2026-12-13"}},
    {"a paper log out of order by less than half a day keeps the date",
     {"2300", "2310", "2305", "1200", "2320"},
     {"2026-12-12", "2026-12-12", "2026-12-12", "2026-12-12", "2026-12-12"},
     {}},
    {"back by exactly twelve hours keeps the date",
     {"2359", "1159"},
     {"2026-12-12", "2026-12-12"},
     {}},
    {"back by twelve hours and a minute is the next day",
     {"2359", "1158"},
     {"2026-12-12", "2026-12-13"},
     {"QSO 2: the date moves on to 2026-12-13"}},
    {"two midnights, and the end of the month",
     {"1400", "0100", "2300", "0030"},
     {"2026-12-12", "2026-12-13", "2026-12-13", "2026-12-14"},
     {"QSO 2: the date moves on to 2026-12-13", "QSO 4: the date moves on to 2026-12-14"}},
    {"a time that is no time of day follows the date",
     {"2359", "0002", "12:0", "0003", "2350"},
     {"2026-12-12", "2026-12-13", "2026-12-13", "2026-12-13", "2026-12-13"},
     {"QSO 2: the date moves on to 2026-12-13"}},
};

TEST(app_QsoDates, TypedAcrossMidnightInEitherFrontEnd) {
    for (const FrontEnd frontEnd : {FrontEnd::LoggingWindow, FrontEnd::EnterWalk}) {
        for (const TypedCase& c : kTypedCases) {
            SCOPED_TRACE(std::string(c.name) +
                         (frontEnd == FrontEnd::EnterWalk ? " (Enter walk)" : " (window)"));
            TypingSession typing;
            for (const std::string& time : c.times) {
                if (frontEnd == FrontEnd::EnterWalk) {
                    typing.typeInGrid(time);
                } else {
                    typing.logInWindow(time);
                }
            }
            EXPECT_EQ(typing.dates(), c.dates);
            EXPECT_EQ(typing.notices, c.notices);
            // The log's date stays the first day; the later days are the QSOs' own.
            EXPECT_EQ(typing.session.log().station().date, kTodayDate);
        }
    }
}

TEST(app_QsoDates, AChangedDateIsFollowed) {
    TypingSession typing;
    typing.logInWindow("2359");
    typing.logInWindow("0002");
    // The operator puts QSO 2 back on the first day: the QSOs after it follow that.
    typing.session.log().setCell(QsoColumn::Date, 1, kTodayDate);
    typing.typeInGrid("0005");
    typing.logInWindow("0007");
    EXPECT_EQ(typing.dates(),
              (std::vector<std::string>{kTodayDate, kTodayDate, kTodayDate, kTodayDate}));
}

TEST(app_QsoDates, ANewLogIsDatedTodayAndALoadedOneKeepsItsDate) {
    EXPECT_EQ(DateOf(kToday), kTodayDate);
    const struct {
        const char* name;
        const char* backup;  // nullptr: none
        std::string date;
    } cases[] = {
        {"no backup", nullptr, kTodayDate},
        {"a backup without QSOs", "START-OF-LOG: 3.0\nCALLSIGN: OH2ABC\nEND-OF-LOG:\n", kTodayDate},
        {"a backup of a log",
         "START-OF-LOG: 3.0\nCALLSIGN: OH2ABC\nQSO:  3510 CW 2017-09-23 1805 "
         "OH2ABC         599   001   UU OH1AA          599   012   KE\nEND-OF-LOG:\n",
         "2017-09-23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.backup) {
            PutBytes(folder.file("Bak.log"), c.backup);
        }
        LogSession session;
        session.startWithBackup(folder.file("Bak.log"), [] { return kToday; });
        EXPECT_EQ(session.log().station().date, c.date);
        // The start's date is no step to undo.
        EXPECT_FALSE(session.undo());
    }
}

// The date field of each QSO line ("QSO: 3510 CW 2026-12-12 2359 ...").
std::vector<std::string> CabrilloDates(const std::vector<std::string>& lines) {
    std::vector<std::string> dates;
    for (const std::string& line : lines) {
        if (line.rfind("QSO:", 0) == 0) {
            std::istringstream fields(line);
            std::string tag, frequency, mode, date;
            fields >> tag >> frequency >> mode >> date;
            dates.push_back(date);
        }
    }
    return dates;
}

// QSO_DATE of each record, as the log's dates are written ("20261213" as "2026-12-13").
std::vector<std::string> AdifDates(std::string_view adif) {
    std::vector<std::string> dates;
    for (const testing::AdifFields& record : testing::ReadAdif(adif).records) {
        const std::string date = testing::AdifValue(record, "QSO_DATE").value_or("none");
        dates.push_back(date.size() == 8
                            ? date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6)
                            : date);
    }
    return dates;
}

std::string Joined(const HeldLines& lines) {
    std::string text;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        text += lines[line];
        text += '\n';
    }
    return text;
}

TEST(app_QsoDates, CabrilloAndAdifWriteTheSameDates) {
    TypingSession typing;
    for (const std::string& time : kTypedCases[0].times) {
        typing.logInWindow(time);
    }
    EXPECT_EQ(CabrilloDates(typing.session.cabrilloLines()), kTypedCases[0].dates);
    EXPECT_EQ(AdifDates(Joined(AdifLines(typing.session.log(), AdifCreator{}))),
              kTypedCases[0].dates);
}

TEST(app_QsoDates, AFileKeepsItsDatesWhenItsFirstQsoLineIsEmpty) {
    const TempFolder folder;
    PutBytes(folder.file("log.log"),
             "START-OF-LOG: 3.0\nCALLSIGN: OH2ABC\nQSO:\n"
             "QSO:  3510 CW 2026-12-12 2359 OH2ABC         599   001   UU OH1AA          599   "
             "012   KE\n"
             "QSO:  3512 CW 2026-12-13 0002 OH2ABC         599   002   UU OH2BB          599   "
             "013   VA\n"
             "QSO:  3514 CW 2026-12-13 0010 OH2ABC         599   003   UU OH3CC          599   "
             "014   LA\n"
             "END-OF-LOG:\n");
    LogSession session;
    session.startWithFile(folder.file("log.log"));
    const std::vector<std::string> dates = {"2026-12-12", "2026-12-13", "2026-12-13"};
    const LogDocument& log = session.log();
    EXPECT_EQ(log.station().date, "2026-12-12");
    EXPECT_FALSE(IsWrittenRow(log, 0));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(QsoDate(log.station(), log.rows(), row), dates[static_cast<std::size_t>(row - 1)])
            << "row " << row;
    }
    // Written back, every QSO line carries its date.
    EXPECT_EQ(CabrilloDates(session.cabrilloLines()), dates);
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunCli(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        RunCommand(arguments, out, err, std::chrono::system_clock::from_time_t(kToday));
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// Random logs typed in both front ends, with times that mostly run on, now and then go back a
// little (a paper log out of order) and pass midnight: the window, `cabrillo`, `adif` and
// `check` give each QSO the same date.
TEST(app_QsoDates, EveryFrontEndGivesEachQsoTheSameDate) {
    std::mt19937 random(32);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TypingSession typing;
        int minute = static_cast<int>(random() % 1440);
        const int qsos = 1 + static_cast<int>(random() % 40);
        for (int qso = 0; qso < qsos; ++qso) {
            const int step = static_cast<int>(random() % 10) == 0
                                 ? -static_cast<int>(random() % 120)
                                 : static_cast<int>(random() % 240);
            minute = ((minute + step) % 1440 + 1440) % 1440;
            char time[5];
            std::snprintf(time, sizeof time, "%02d%02d", minute / 60, minute % 60);
            if (random() % 2 == 0) {
                typing.typeInGrid(time);
            } else {
                typing.logInWindow(time);
            }
        }
        const std::vector<std::string> window = typing.dates();
        ASSERT_EQ(window.size(), static_cast<std::size_t>(qsos));

        const std::string file = typing.folder.file("typed.log");
        std::string text;
        for (const std::string& line : typing.session.cabrilloLines()) {
            text += line + "\r\n";
        }
        PutBytes(file, text);
        EXPECT_EQ(CabrilloDates(typing.session.cabrilloLines()), window);
        const Outcome cabrillo = RunCli({"cabrillo", file});
        EXPECT_EQ(CabrilloDates(Lines(cabrillo.out)), window) << cabrillo.err;
        const Outcome adif = RunCli({"adif", file});
        EXPECT_EQ(AdifDates(adif.out), window) << adif.err;
        // The check finds every date in order with the times: none goes back, none leaps, and
        // every midnight has its new date.
        const Outcome check = RunCli({"check", file});
        for (const std::string& line : Lines(check.out + check.err)) {
            for (const char* dateProblem :
                 {"past midnight", "more than a day", "is earlier than the date"}) {
                EXPECT_EQ(line.find(dateProblem), std::string::npos) << line;
            }
        }
    }
}

}  // namespace
}  // namespace lumivex
