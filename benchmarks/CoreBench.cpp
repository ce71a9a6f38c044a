// Speed of the Qt-free cores on logs far larger than any contest produces.
//
// Each benchmark builds its input outside the timed loop; a benchmark over rows reports its
// rate in rows per second.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/QsoLineParser.h"
#include "entry/core/AutoFill.h"
#include "entry/core/LoggingWindow.h"
#include "log/core/LogDocument.h"
#include "log/core/QsoRows.h"
#include "platform/core/GridStore.h"
#include "scoring/core/MultiplierTable.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {
namespace {

constexpr int kGridColumns = 10;

// Rows of a busy Finnish contest log: both bands, mostly table codes, some misses.
LogDocument MakeContestGrid(int rows) {
    static const std::array<const char*, 8> kReceived = {"KE", "VA", "PM1", "UU",
                                                         "SM", "al", "LA",  "PO"};
    LogDocument grid;
    grid.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const int base = row % 2 == 0 ? 3510 : 7010;
        grid.setCell(1, row, std::to_string(base + row % 50));
        grid.setCell(6, row, "OH" + std::to_string(row % 10) + "ABC");
        grid.setCell(9, row, kReceived[static_cast<std::size_t>(row) % kReceived.size()]);
    }
    return grid;
}

void BM_ComputeScore(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    LogDocument grid = MakeContestGrid(rows);
    StationData station;
    station.ownRegion = "UU Uusimaa";
    grid.setStation(station);
    MultiplierTable table;
    LoadMultiplierTable(table, "SRAL SSB");
    WorkedTables worked;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeScore(grid, table, worked));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ComputeScore)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The compact row store filled with typical QSO rows; reports the bytes it holds per row.
void BM_QsoRowsFill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        QsoRows rows;
        for (int row = 0; row < count; ++row) {
            const std::string frequency = std::to_string(row % 2 == 0 ? 3510 : 7010);
            const std::string number = std::to_string(row % 1000);
            rows.setRow(
                row, {"", frequency, "1805", "599", number, "KE", "OH2ABC", "599", number, "VA"});
        }
        bytes = rows.bytesHeld();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["bytes_per_row"] = static_cast<double>(bytes) / count;
}
BENCHMARK(BM_QsoRowsFill)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

StationData MakeStation() {
    StationData station;
    station.contest = "NRAU CW";
    station.callsign = "OH2ABC";
    station.category = "SINGLE-OP LOW";
    station.mode = "CW";
    station.date = "2017-09-23";
    return station;
}

LogDocument MakeFullGrid(int rows) {
    LogDocument grid = MakeContestGrid(rows);
    for (int row = 0; row < rows; ++row) {
        grid.setCell(2, row, "1805");
        grid.setCell(3, row, "599");
        grid.setCell(4, row, std::to_string(row % 1000));
        grid.setCell(5, row, "UU");
        grid.setCell(7, row, "599");
        grid.setCell(8, row, std::to_string(row % 10000));
    }
    grid.setStation(MakeStation());
    return grid;
}

void BM_BuildCabrilloLog(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    LogDocument grid = MakeFullGrid(rows);
    std::vector<std::string> lines;
    for (auto _ : state) {
        BuildCabrilloLog(grid, {}, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BuildCabrilloLog)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_ReadCabrilloLog(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    LogDocument grid = MakeFullGrid(rows);
    std::vector<std::string> lines;
    BuildCabrilloLog(grid, {}, lines);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadCabrilloLog(lines));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ReadCabrilloLog)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// One QSO line of the writer with a blank inside a value, a received report of "59 7", as a tenth
// of a log with wide values holds: read by the reading for one blank inside (1) or by the search
// over every cutting (0).
void BM_ParseQsoLineBlankInside(benchmark::State& state) {
    const std::string line =
        "QSO: 14216 CW 2017-09-23 0002 OH2ABCDEFGHIJK/P 599   005   UU "
        "OZ4BS        59 7 45782   PR";
    QsoHints hints;
    hints.ownCall = "OH2ABCDEFGHIJK/P";
    hints.mode = "CW";
    hints.date = "2017-09-23";
    const bool oneBlank = state.range(0) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseQsoLine(line, hints, oneBlank));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseQsoLineBlankInside)->Arg(0)->Arg(1);

// Enter at the end of a long grid: the row advance must not depend on the grid's length.
void BM_GridEnterRowAdvance(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    LogDocument log = MakeFullGrid(rows);
    GridStore grid(kGridColumns, 1);
    grid.view(log);
    AutoFillSwitches switches;
    switches.autoUpdate = true;
    for (auto _ : state) {
        grid.setCursor(9, grid.rowCount() - 1);
        GridEnterKey(grid, switches);
    }
}
BENCHMARK(BM_GridEnterRowAdvance)->Arg(1'000)->Arg(1'000'000);

// The logging window's append scans up from the last row for the previous QSO.
void BM_AppendQso(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    LogDocument grid = MakeFullGrid(rows);
    AppendSettings settings;
    settings.timeText = "1805";
    for (auto _ : state) {
        AppendQso(grid, settings, "OH1ZZ", "12", "KE");
    }
}
BENCHMARK(BM_AppendQso)->Arg(1'000)->Arg(1'000'000);

}  // namespace
}  // namespace lumivex
