// Speed of the Qt-free cores on logs far larger than any contest produces.
//
// Each benchmark builds its input outside the timed loop; a benchmark over rows reports its
// rate in rows per second.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "platform/core/GridStore.h"
#include "scoring/core/MultiplierTable.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {
namespace {

constexpr int kGridColumns = 10;

// Rows of a busy Finnish contest log: both bands, mostly table codes, some misses.
GridStore MakeContestGrid(int rows) {
    static const std::array<const char*, 8> kReceived = {"KE", "VA", "PM1", "UU",
                                                         "SM", "al", "LA",  "PO"};
    GridStore grid(kGridColumns, 1);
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
    const GridStore grid = MakeContestGrid(rows);
    MultiplierTable table;
    LoadMultiplierTable(table, "SRAL SSB");
    WorkedTables worked;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeScore(grid, "UU Uusimaa", table, worked));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ComputeScore)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex
