/*
 * Checks that the Cabrillo writer and reader undo each other on seeded random input.
 * BuildCabrilloLog turns a grid and its station data into lines, and ReadCabrilloLog parses them
 * back. The results are compared either with the cells that went in, or, after Restored loads them
 * into a fresh grid, by writing again and comparing line by line with the first output. TextMaker
 * draws raw bytes from a seeded mt19937, so a failure repeats for the seed and index named in its
 * trace. TypedTextMaker narrows those bytes to what an operator can type. One test also sends the
 * log through SaveLogFile and ReadLogFile on each cycle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "../support/LoadedRows.h"
#include "TempFolder.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LoadApply.h"
#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/StationLists.h"
#include "platform/core/DateMask.h"

namespace lumivex {
namespace {

// Random texts without blanks, of any width the grid may hold.
class TextMaker {
  public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    // The length is drawn from the inclusive range [minLength, maxLength]; bytes run from 33 to
    // 255, so there are never blanks or control characters.
    std::string text(std::size_t minLength, std::size_t maxLength) {
        std::uniform_int_distribution<std::size_t> length(minLength, maxLength);
        std::uniform_int_distribution<int> byte(33, 255);  // every byte above the blank
        std::string result(length(random_), ' ');
        for (char& c : result) {
            c = static_cast<char>(byte(random_));
        }
        return result;
    }
    // Each byte is mapped to a digit by its value mod 10, e.g. byte 53 gives '3' and byte 200
    // gives '0'.
    std::string digits(std::size_t minLength, std::size_t maxLength) {
        std::string result = text(minLength, maxLength);
        for (char& c : result) {
            c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
        }
        return result;
    }
    int number(int min, int max) { return std::uniform_int_distribution<int>(min, max)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // values must not be empty, since the upper bound is size() - 1.
    template <typename T>
    const T& pick(const std::vector<T>& values) {
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random_)];
    }

  private:
    std::mt19937 random_;
};

// The callsign may be empty, and the modes include "Mode", "" and RTTY, which the round trip
// expects to read back as no mode.
StationData RandomStation(TextMaker& maker) {
    StationData station;
    station.contest =
        maker.pick<std::string>({"CCF-JOULU-SPRINT CW", "VIITOSTEN-SYYSOTTELU-SSB", "NRAU CW"});
    station.callsign = maker.text(0, 16);
    station.category = maker.pick<std::string>({"SINGLE-OP HIGH", "SINGLE-OP LOW", "SINGLE-OP QRP",
                                                "SINGLE-OP NOVICE-TECH", "MULTI-OP HIGH"});
    station.mode = maker.pick<std::string>({"CW", "PH", "Mode", "", "RTTY"});
    station.date = maker.chance(0.8) ? "2017-09-23" : maker.text(0, 12);
    return station;
}

// Fills a grid with random rows; returns the cells of the rows that the writer writes.
std::vector<QsoCells> FillRandomGrid(TextMaker& maker, LogDocument& grid) {
    // Cells 0 to 8 go to columns 1 to 9.
    const int rowCount = maker.number(1, 30);
    grid.setRowCount(rowCount);
    std::vector<QsoCells> written;
    for (int row = 0; row < rowCount; ++row) {
        QsoCells cells;
        // An incomplete row fills cell 0 half the time and fills cell 5 only when cell 0 is empty,
        // so it never has both and is never written.
        const bool complete = maker.chance(0.85);
        cells[0] = complete || maker.chance(0.5) ? maker.digits(1, 6) : "";
        cells[5] = complete || cells[0].empty() ? maker.text(1, 16) : "";
        for (const std::size_t cell : {1, 2, 3, 4, 6, 7, 8}) {
            // A cell is blank one time in five; otherwise it is 1 to 3 bytes, or 1 to 9 bytes one
            // time in five.
            cells[cell] = maker.chance(0.2) ? "" : maker.text(1, maker.chance(0.2) ? 9 : 3);
        }
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            grid.setCell(static_cast<int>(cell) + 1, row, cells[cell]);
        }
        // Only rows with both cell 0 and cell 5 are kept, matching the rows the writer writes.
        if (!cells[0].empty() && !cells[5].empty()) {
            written.push_back(cells);
        }
    }
    return written;
}

TEST(cabrillo_RoundTrip, RandomGridsReadBackIntoTheSameCells) {
    constexpr unsigned kSeed = 20170923;
    TextMaker maker(kSeed);
    for (int grids = 0; grids < 500; ++grids) {
        SCOPED_TRACE("grid " + std::to_string(grids) + " of seed " + std::to_string(kSeed));
        const StationData station = RandomStation(maker);
        LogDocument grid;
        const std::vector<QsoCells> written = FillRandomGrid(maker, grid);
        std::vector<std::string> lines;
        grid.setStation(station);
        BuildCabrilloLog(grid, {}, lines);

        const LoadedLog log = ReadCabrilloLog(lines);
        // With no row written, the reader is expected to give one empty row and no date.
        if (written.empty()) {
            EXPECT_EQ(log.rows, RowsOf(std::vector<QsoCells>(1)));
            EXPECT_EQ(log.date, std::nullopt);
            continue;
        }
        // Asserting here keeps the header checks below from running on a log whose rows already
        // differ.
        ASSERT_EQ(log.rows, RowsOf(written));
        EXPECT_EQ(log.date, station.date);
        // Only CW and PH are expected to come back as a mode.
        const bool knownMode = station.mode == "CW" || station.mode == "PH";
        EXPECT_EQ(log.mode, knownMode ? std::optional(station.mode) : std::nullopt);
        // The expected region code is the last two characters after two leading blanks: "K" gives
        // " K", "KE12" gives "12", and an empty cell gives two blanks.
        const std::string padded = "  " + written[0][4];
        EXPECT_EQ(log.regionCode, padded.substr(padded.size() - 2));
        EXPECT_EQ(log.callsign, station.callsign);
    }
}

// The station data of a window at start, before the backup is loaded.
StationData StartUpStation() {
    StationData station;
    station.contest = ContestItems()[0];
    station.category = CategoryItems()[0];
    station.mode = "Mode";
    station.date = "2017-09-23";
    return station;
}

// Puts a loaded log into the station data and grid of a window at start, as loading the
// backup does.
StationData Restored(const LoadedLog& log, LogDocument& grid) {
    // The start-up station is set before ApplyLoadedLog, so the log is applied over it as at a
    // real start.
    grid.setStation(StartUpStation());
    ApplyLoadedLog(log, grid);
    return grid.station();
}

TEST(cabrillo_RoundTrip, BackupSurvivesCloseAndStartCycles) {
    TextMaker maker(4242);
    const TempFolder folder;
    const std::string backup = folder.file("Bak.log");
    StationData station = RandomStation(maker);
    // The header carries a byte above 127 in the name, an empty middle address line and empty
    // soapbox lines, all of which must survive each cycle.
    station.contest = "KALAKUKKOKILPAILU SSB";
    station.mode = "PH";
    station.operators = "OH2ABC OH2XYZ";
    station.name = "P\xe4ivi Virtanen";
    station.address = {"Katu 1 A 2", "", "00100 Helsinki"};
    station.soapbox = {"First line of a long paragraph that the memo wraps on screen", "", "", "4"};
    LogDocument grid;
    // Only the grid matters here, so the list of written rows is ignored.
    FillRandomGrid(maker, grid);

    std::vector<std::string> first;
    grid.setStation(station);
    BuildCabrilloLog(grid, {}, first);
    SaveLogFile(backup, first);
    // Each cycle reads the file the previous cycle saved, so any drift would build up; every cycle
    // is compared with the first output.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        LogDocument nextGrid;
        station = Restored(ReadCabrilloLog(ReadLogFile(backup)), nextGrid);
        std::vector<std::string> lines;
        nextGrid.setStation(station);
        BuildCabrilloLog(nextGrid, {}, lines);
        SaveLogFile(backup, lines);
        EXPECT_EQ(lines, first);
    }
}

// The faults that cost logs at every start: each case is written, loaded as at a start and
// written again, twice, and must not change; the loaded date field shows what was written.
TEST(cabrillo_RoundTrip, ReportedLogsComeBackUnchanged) {
    // Each case names an edit made to the default station and to the row's cells before writing.
    struct Case {
        const char* what;
        void (*edit)(StationData&, QsoCells&);
    };
    const Case cases[] = {
        {"day with a deleted digit", [](StationData& s, QsoCells&) { s.date = "2017-09- 3"; }},
        {"day's last digit deleted", [](StationData& s, QsoCells&) { s.date = "2017-09-2 "; }},
        {"day missing", [](StationData& s, QsoCells&) { s.date = "2017-09-  "; }},
        {"one-digit month", [](StationData& s, QsoCells&) { s.date = "2017- 9-23"; }},
        {"month and day missing", [](StationData& s, QsoCells&) { s.date = "2017-  -  "; }},
        {"missing year digit", [](StationData& s, QsoCells&) { s.date = " 017-09-23"; }},
        {"callsign of 15 with a blank after the 12th",
         [](StationData& s, QsoCells&) { s.callsign = "OH2ABCDEFGHI JK"; }},
        {"received report with a blank", [](StationData&, QsoCells& c) { c[6] = "59 7"; }},
        {"cells with blanks at their ends",
         [](StationData&, QsoCells& c) {
             // Every cell has blanks inside or at its ends, and cell 6 is empty.
             c = {" 3510", "18 05 ", "5", "  1", " KE ", " OH2 XYZ ", "", "12345678", "U "};
         }},
        {"header values of 100 characters",
         [](StationData& s, QsoCells&) {
             // These values are 100 characters, with a blank first, or all blanks.
             s.name = std::string(99, 'n') + "N";
             s.operators = " " + std::string(99, 'o');
             s.address[1] = std::string(100, ' ');
         }},
        {"header values with blanks at their ends",
         [](StationData& s, QsoCells&) {
             s.name = "  Matti ";
             s.email = " ";
             s.contest = "NRAU SSB ";
         }},
        {"soapbox lines of 100 characters",
         [](StationData& s, QsoCells&) {
             s.soapbox = {std::string(100, 's'), "", " x ", "4"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StationData station = StartUpStation();
        station.callsign = "OH2ABC";
        station.mode = "CW";
        // A full, valid row and station that each edit starts from.
        QsoCells cells = {"3510", "1805", "599", "001", "KE", "OH2XYZ", "599", "002", "UU"};
        c.edit(station, cells);
        LogDocument grid;
        // The same cells go into rows 0 and 1, giving two identical QSOs.
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            grid.setCell(static_cast<int>(cell) + 1, 0, cells[cell]);
            grid.setCell(static_cast<int>(cell) + 1, 1, cells[cell]);
        }
        grid.setRowCount(2);
        std::vector<std::string> written;
        grid.setStation(station);
        BuildCabrilloLog(grid, {}, written);
        // lines is rewritten at each start from the log just loaded, so the second start checks
        // that reloading a rewrite is stable too.
        std::vector<std::string> lines = written;
        for (int start = 0; start < 2; ++start) {
            LogDocument loadedGrid;
            const StationData loaded = Restored(ReadCabrilloLog(lines), loadedGrid);
            EXPECT_EQ(loaded.date, station.date);
            EXPECT_EQ(loaded.callsign, station.callsign);
            loadedGrid.setStation(loaded);
            BuildCabrilloLog(loadedGrid, {}, lines);
            EXPECT_EQ(lines, written);
        }
    }
}

// Texts as the edits and grid cells take them: any character the operator can type, blanks
// (inside, in front, at the end, in runs) more often than the others.
class TypedTextMaker {
  public:
    explicit TypedTextMaker(unsigned seed) : maker_(seed) {}

    // Length 0 to maxLength; each character is a blank one time in four, otherwise codes 33 to
    // 222, where codes above 126 move up to 160-255 (127 becomes 160, 222 becomes 255), skipping
    // 127 to 159.
    std::string text(std::size_t maxLength) {
        std::string result(static_cast<std::size_t>(maker_.number(0, static_cast<int>(maxLength))),
                           ' ');
        for (char& c : result) {
            if (!maker_.chance(0.25)) {
                const int code = maker_.number(33, 126 + 96);  // 33-126, then 160-255
                c = static_cast<char>(code <= 126 ? code : code - 127 + 160);
            }
        }
        return result;
    }
    // Mostly short values, now and then wider than any column.
    std::string cell() { return text(maker_.chance(0.8) ? 6 : 16); }
    // What the date field gives: blanks at any digit position as typed and deleted, read as
    // the field reads them (the year's and month's blanks before their digits).
    std::string date() {
        // Year, month and day positions start blank; each blank becomes a digit four times in five
        // before AlignDateFields arranges them.
        std::string shown = "    -  -  ";
        for (char& c : shown) {
            if (c == ' ' && maker_.chance(0.8)) {
                c = static_cast<char>('0' + maker_.number(0, 9));
            }
        }
        return AlignDateFields(shown);
    }
    TextMaker& maker() { return maker_; }

  private:
    TextMaker maker_;
};

StationData RandomTypedStation(TypedTextMaker& typed) {
    TextMaker& maker = typed.maker();
    StationData station;
    station.contest = maker.chance(0.5) ? maker.pick(ContestItems()) : typed.text(100);
    // Mostly up to 12 characters, now and then up to 20.
    station.callsign = typed.text(maker.chance(0.8) ? 12 : 20);
    station.category = maker.pick(CategoryItems());
    station.operators = typed.text(100);
    station.name = typed.text(100);
    station.address = {typed.text(100), typed.text(100), typed.text(100)};
    station.email = typed.text(100);
    for (std::string& line : station.soapbox) {
        // Each soapbox line is empty half the time.
        line = maker.chance(0.5) ? "" : typed.text(100);
    }
    // Choosing a contest sets its mode; "Mode" stands until one is chosen.
    const auto preset =
        PresetOf(ReadCabrilloLog({"CONTEST: " + station.contest}).recognisedContest);
    station.mode = preset ? preset->mode : maker.pick<std::string>({"CW", "PH", "Mode"});
    station.date = typed.date();
    return station;
}

void FillTypedGrid(TypedTextMaker& typed, LogDocument& grid) {
    TextMaker& maker = typed.maker();
    // All nine columns of 1 to 12 rows get typed cells, which may be empty or all blanks.
    const int rowCount = maker.number(1, 12);
    grid.setRowCount(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 1; column <= 9; ++column) {
            grid.setCell(column, row, typed.cell());
        }
    }
}

// A log written from what the operator can type reads back into station data and cells that
// write the very same log again.
TEST(cabrillo_RoundTrip, TypedLogsWriteTheSameLogAfterLoading) {
    constexpr unsigned kSeed = 8;
    TypedTextMaker typed(kSeed);
    for (int logs = 0; logs < 3000; ++logs) {
        SCOPED_TRACE("log " + std::to_string(logs) + " of seed " + std::to_string(kSeed));
        const StationData station = RandomTypedStation(typed);
        LogDocument grid;
        FillTypedGrid(typed, grid);
        std::vector<std::string> written;
        grid.setStation(station);
        BuildCabrilloLog(grid, {}, written);

        LogDocument loadedGrid;
        const StationData loaded = Restored(ReadCabrilloLog(written), loadedGrid);
        std::vector<std::string> again;
        loadedGrid.setStation(loaded);
        BuildCabrilloLog(loadedGrid, {}, again);
        // The mode comes back with the QSO lines; CATEGORY-MODE is written, not read.
        if (std::none_of(written.begin(), written.end(),
                         [](const std::string& line) { return HoldsTag(line, kQsoTag); })) {
            for (std::vector<std::string>* log : {&written, &again}) {
                std::erase_if(
                    *log, [](const std::string& line) { return HoldsTag(line, "CATEGORY-MODE:"); });
            }
        }
        // Comparing sizes first keeps the line loop inside again, and each line assert stops at
        // the first difference and names its line.
        ASSERT_EQ(again.size(), written.size());
        for (std::size_t line = 0; line < written.size(); ++line) {
            ASSERT_EQ(again[line], written[line]) << "line " << line;
        }
    }
}

}  // namespace
}  // namespace lumivex
