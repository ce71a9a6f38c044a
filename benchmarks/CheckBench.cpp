// Speed of the log check and of the dupe index on a log far larger than any contest produces.

#include <benchmark/benchmark.h>

#include <string>

#include "check/core/DupeIndex.h"
#include "check/core/LogCheck.h"
#include "log/core/LogDocument.h"
#include "log/core/QsoColumns.h"

namespace lumivex {
namespace {

constexpr int kCheckedQsos = 100'000;

// A call for each QSO: OH0AAA to OH9ZZZ, every seventh QSO working again the station of 698
// QSOs before (a dupe when the band is the same).
std::string CallOfQso(int qso) {
    if (qso % 7 == 0 && qso >= 698) {
        qso -= 698;
    }
    std::string call = "OH" + std::to_string(qso % 10);
    for (int letters = qso / 10, count = 0; count < 3; ++count, letters /= 26) {
        call += static_cast<char>('A' + letters % 26);
    }
    return call;
}

// A log of `qsos` written QSOs on both bands, in time order and numbered from 001.
void FillContestLog(LogDocument& log, int qsos) {
    StationData station;
    station.contest = "NRAU CW";
    station.callsign = "OH2ABC";
    station.mode = "CW";
    station.date = "2017-09-23";
    log.setStation(station);
    static const char* const kReceived[] = {"KE", "VA", "UU", "SM", "LA", "PO", "HM", "JR"};
    QsoRows rows;
    for (int qso = 0; qso < qsos; ++qso) {
        const std::string frequency = std::to_string(qso % 2 == 0 ? 3510 : 7010);
        const int minute = qso * 1440 / qsos;
        const std::string time = std::to_string(10000 + minute / 60 * 100 + minute % 60).substr(1);
        const std::string number = std::to_string(qso + 1);
        const std::string call = CallOfQso(qso);
        rows.setRow(qso, {"", frequency, time, "599", number, "UU", call, "599", number,
                          kReceived[qso % 8]});
    }
    log.replaceRows(std::move(rows), qsos);
}

void BM_DupeIndexBuild(benchmark::State& state) {
    LogDocument log;
    FillContestLog(log, kCheckedQsos);
    for (auto _ : state) {
        const DupeIndex index(log);
        benchmark::DoNotOptimize(index.dupeOf(kCheckedQsos - 1));
    }
    state.SetItemsProcessed(state.iterations() * kCheckedQsos);
}
BENCHMARK(BM_DupeIndexBuild)->Unit(benchmark::kMillisecond);

// The operator retypes a call in the middle of the log, and the window asks whether it is a
// dupe.
void BM_DupeIndexCellChange(benchmark::State& state) {
    LogDocument log;
    FillContestLog(log, kCheckedQsos);
    LiveDupeIndex index(log);
    const int row = kCheckedQsos / 2;
    const std::string calls[] = {CallOfQso(row), CallOfQso(row - 2)};
    int turn = 0;
    for (auto _ : state) {
        log.setCell(QsoColumn::Call, row, calls[turn]);
        turn = 1 - turn;
        benchmark::DoNotOptimize(index.dupeOf(row));
    }
}
BENCHMARK(BM_DupeIndexCellChange);

void BM_CheckLog(benchmark::State& state) {
    LogDocument log;
    FillContestLog(log, kCheckedQsos);
    std::size_t problems = 0;
    for (auto _ : state) {
        problems = CheckLog(log).size();
        benchmark::DoNotOptimize(problems);
    }
    state.SetItemsProcessed(state.iterations() * kCheckedQsos);
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex
