// The organiser's cross-check of a contest of 300 generated logs that worked each other, with
// NILs, busted calls and busted exchanges planted: the core on logs already read, and the whole
// command from the files to the reports. The counters show what was planted beside what the
// check found.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "LogGenerator.h"
#include "app/core/CommandLine.h"
#include "app/core/LogSession.h"
#include "cabrillo/core/LogFile.h"
#include "check/core/CrossCheck.h"

namespace lumivex {
namespace {

const ContestLogs& Contest() {
    static const ContestLogs contest = GenerateContest(ContestRecipe{});
    return contest;
}

// The logs written once into a temporary folder, for the command.
const std::filesystem::path& ContestFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumivex-contest-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return std::filesystem::path();
        }
        const ContestLogs& contest = Contest();
        for (std::size_t i = 0; i < contest.logs.size(); ++i) {
            SaveLogFile((std::filesystem::path(pattern) / (contest.calls[i] + ".log")).string(),
                        contest.logs[i]);
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Count(benchmark::State& state, const CrossCheckResult& result) {
    const ContestLogs& contest = Contest();
    std::array<double, kVerdictCount> found{};
    for (const CheckedLog& log : result.logs) {
        for (std::size_t v = 0; v < kVerdictCount; ++v) {
            found[v] += log.verdictCounts[v];
        }
    }
    state.counters["logs"] = static_cast<double>(result.logs.size());
    state.counters["qsos made"] = contest.qsos;
    state.counters["planted NIL"] = contest.nils;
    state.counters["found NIL"] = found[static_cast<std::size_t>(Verdict::NotInLog)];
    // A miscopied call costs the QSO in both logs.
    state.counters["planted busted call x2"] = 2 * contest.bustedCalls;
    state.counters["found busted call"] = found[static_cast<std::size_t>(Verdict::BustedCall)];
    state.counters["planted busted exchange"] = contest.bustedExchanges;
    state.counters["found busted exchange"] =
        found[static_cast<std::size_t>(Verdict::BustedExchange)];
    state.counters["found other"] = found[static_cast<std::size_t>(Verdict::Unique)] +
                                    found[static_cast<std::size_t>(Verdict::Duplicate)] +
                                    found[static_cast<std::size_t>(Verdict::Unchecked)];
}

void BM_CrossCheck300Logs(benchmark::State& state) {
    std::vector<SubmittedLog> logs;
    for (const std::string& call : Contest().calls) {
        SubmittedLog submitted;
        submitted.fileName = call;
        submitted.log = OpenedLog((ContestFolder() / (call + ".log")).string());
        logs.push_back(std::move(submitted));
    }
    for (auto _ : state) {
        const CrossCheckResult result = CrossCheck(logs, 3);
        benchmark::DoNotOptimize(result.logs.data());
        state.PauseTiming();
        Count(state, result);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CrossCheck300Logs)->Unit(benchmark::kMillisecond);

// `lumivex crosscheck` on the 300 files: reading them, the check, and 302 reports written.
void BM_CrossCheckCommand300Logs(benchmark::State& state) {
    std::vector<std::string> arguments = {"crosscheck", "--out",
                                          (ContestFolder() / "reports").string()};
    for (const std::string& call : Contest().calls) {
        arguments.push_back((ContestFolder() / (call + ".log")).string());
    }
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(RunCommand(arguments, out, err));
    }
}
BENCHMARK(BM_CrossCheckCommand300Logs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumivex

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(lumivex::ContestFolder(), ignored);
    return 0;
}
