#include <gtest/gtest.h>

#include <random>

#include "TempFolder.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LogFile.h"

namespace lumivex {
namespace {

// Random texts without blanks, of any width the grid may hold.
class TextMaker {
  public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    std::string text(std::size_t minLength, std::size_t maxLength) {
        std::uniform_int_distribution<std::size_t> length(minLength, maxLength);
        std::uniform_int_distribution<int> byte(33, 255);  // every byte above the blank
        std::string result(length(random_), ' ');
        for (char& c : result) {
            c = static_cast<char>(byte(random_));
        }
        return result;
    }
    std::string digits(std::size_t minLength, std::size_t maxLength) {
        std::string result = text(minLength, maxLength);
        for (char& c : result) {
            c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
        }
        return result;
    }
    int number(int min, int max) { return std::uniform_int_distribution<int>(min, max)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <typename T>
    const T& pick(const std::vector<T>& values) {
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random_)];
    }

  private:
    std::mt19937 random_;
};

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
std::vector<QsoCells> FillRandomGrid(TextMaker& maker, GridStore& grid) {
    const int rowCount = maker.number(1, 30);
    grid.setRowCount(rowCount);
    std::vector<QsoCells> written;
    for (int row = 0; row < rowCount; ++row) {
        QsoCells cells;
        const bool complete = maker.chance(0.85);
        cells[0] = complete || maker.chance(0.5) ? maker.digits(1, 6) : "";
        cells[5] = complete || cells[0].empty() ? maker.text(1, 16) : "";
        for (const std::size_t cell : {1, 2, 3, 4, 6, 7, 8}) {
            cells[cell] = maker.chance(0.2) ? "" : maker.text(1, maker.chance(0.2) ? 9 : 3);
        }
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            grid.setCell(static_cast<int>(cell) + 1, row, cells[cell]);
        }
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
        GridStore grid(10, 1);
        const std::vector<QsoCells> written = FillRandomGrid(maker, grid);
        std::vector<std::string> lines;
        BuildCabrilloLog(station, grid, lines);

        const LoadedLog log = ReadCabrilloLog(lines);
        if (written.empty()) {
            EXPECT_EQ(log.rows, std::vector<QsoCells>(1));
            EXPECT_EQ(log.date, std::nullopt);
            continue;
        }
        ASSERT_EQ(log.rows, written);
        EXPECT_EQ(log.date, station.date);
        const bool knownMode = station.mode == "CW" || station.mode == "PH";
        EXPECT_EQ(log.mode, knownMode ? std::optional(station.mode) : std::nullopt);
        const std::string padded = "  " + written[0][4];
        EXPECT_EQ(log.regionCode, padded.substr(padded.size() - 2));
        EXPECT_EQ(log.callsign, station.callsign);
    }
}

// Puts a loaded log back into station data and a fresh grid, as a start with a backup does.
StationData Restored(const LoadedLog& log, const StationData& before, GridStore& grid) {
    static const char* const kCategories[] = {"SINGLE-OP HIGH", "SINGLE-OP LOW", "SINGLE-OP QRP",
                                              "SINGLE-OP NOVICE-TECH", "MULTI-OP HIGH"};
    StationData station;
    station.contest = log.contest;
    station.callsign = log.callsign;
    station.category = log.categoryItem ? kCategories[*log.categoryItem] : before.category;
    station.operators = log.operators;
    station.name = log.name;
    station.address = log.address;
    station.email = log.email;
    station.soapbox = log.soapbox;
    const auto preset = PresetOf(log.recognisedContest);
    station.mode = log.mode.value_or(preset ? std::string(preset->mode) : before.mode);
    station.date = log.date.value_or(before.date);
    WriteLoadedRows(grid, log.rows);
    return station;
}

TEST(cabrillo_RoundTrip, BackupSurvivesCloseAndStartCycles) {
    TextMaker maker(4242);
    const TempFolder folder;
    const std::string backup = folder.file("Bak.log");
    StationData station = RandomStation(maker);
    station.contest = "KALAKUKKOKILPAILU SSB";
    station.mode = "PH";
    station.operators = "OH2ABC OH2XYZ";
    station.name = "P\xe4ivi Virtanen";
    station.address = {"Katu 1 A 2", "", "00100 Helsinki"};
    station.soapbox = {"First line of a long paragraph", "that wraps", "", ""};
    GridStore grid(10, 1);
    FillRandomGrid(maker, grid);

    std::vector<std::string> first;
    BuildCabrilloLog(station, grid, first);
    SaveLogFile(backup, first);
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        GridStore nextGrid(10, 1);
        station = Restored(ReadCabrilloLog(ReadLogFile(backup)), station, nextGrid);
        std::vector<std::string> lines;
        BuildCabrilloLog(station, nextGrid, lines);
        SaveLogFile(backup, lines);
        EXPECT_EQ(lines, first);
    }
}

}  // namespace
}  // namespace lumivex
