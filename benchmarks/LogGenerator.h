// Deterministic Cabrillo logs for the benchmarks: the same seed gives the same bytes on every
// machine (only the raw output of the Mersenne Twister is used, no library distributions).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumivex {

enum class LogFamily { Finnish, Nrau };

enum class LogShape {
    Typical,     // values that fit their columns
    WideValues,  // five-digit frequencies, long calls and numbers, blanks inside reports
    EmptyCells,  // reports, times, numbers and messages left empty here and there
};

struct LogRecipe {
    int qsos = 1000;
    std::uint64_t seed = 1;
    LogFamily family = LogFamily::Finnish;
    LogShape shape = LogShape::Typical;
};

// The lines of a whole log in the writer's layout: the sixteen header lines, one "QSO:" line
// per QSO on both bands with a mix of table codes and misses, and "END-OF-LOG:".
std::vector<std::string> GenerateLog(const LogRecipe& recipe);

// A Finnish contest whose stations worked each other, for the cross-check.
struct ContestRecipe {
    int stations = 300;
    int qsos = 30'000;  // QSOs made, each logged by both stations unless spoiled
    std::uint64_t seed = 1;
    // Of the QSOs made, how many in a thousand are spoiled in one of the two logs, each way.
    int nilPerMille = 20;             // missing from the worked station's log
    int bustedCallPerMille = 20;      // the worked call miscopied by one letter
    int bustedExchangePerMille = 20;  // the received number miscopied
};

struct ContestLogs {
    std::vector<std::string> calls;              // of each station
    std::vector<std::vector<std::string>> logs;  // the lines of each station's log
    // What was planted, counted by QSOs made.
    int qsos = 0;
    int nils = 0;
    int bustedCalls = 0;
    int bustedExchanges = 0;
};

// Every station has a call of its own, a region, a serial number counting its QSOs and a log in
// the writer's layout; the QSOs run over two hours from 2017-09-23 23:00, past midnight, in
// time order, each station's time up to a minute off the other's. No station works another
// twice on a band.
ContestLogs GenerateContest(const ContestRecipe& recipe);

}  // namespace lumivex
