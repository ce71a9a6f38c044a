// Writes the logs of a generated contest into a folder, one CALL.log per station, for the
// cross-check benchmark and for trying `lumivex crosscheck` on a contest of any size:
//
//   lumivex_generate_contest STATIONS QSOS FOLDER [--seed N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "LogGenerator.h"
#include "cabrillo/core/LogFile.h"
#include "platform/core/Errors.h"

int main(int argc, char* argv[]) {
    using namespace lumivex;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s STATIONS QSOS FOLDER [--seed N]\n", argv[0]);
        return 2;
    }
    ContestRecipe recipe;
    recipe.stations = std::atoi(argv[1]);
    recipe.qsos = std::atoi(argv[2]);
    const std::filesystem::path folder = argv[3];
    for (int i = 4; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--seed" && i + 1 < argc) {
            recipe.seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            return 2;
        }
    }
    if (recipe.stations < 2 || recipe.qsos < 1) {
        std::fprintf(stderr, "a contest needs two stations and a QSO\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(folder);
        const ContestLogs contest = GenerateContest(recipe);
        for (std::size_t i = 0; i < contest.logs.size(); ++i) {
            SaveLogFile((folder / (contest.calls[i] + ".log")).string(), contest.logs[i]);
        }
        std::printf("%zu logs, %d QSOs; planted %d NILs, %d busted calls, %d busted exchanges\n",
                    contest.logs.size(), contest.qsos, contest.nils, contest.bustedCalls,
                    contest.bustedExchanges);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
