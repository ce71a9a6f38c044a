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

}  // namespace lumivex
