// Writes a generated Cabrillo log to a file, for the benchmarks and for trying the program on
// a large log:
//
//   lumivex_generate_log QSOS FILE [--seed N] [--nrau] [--wide|--empty]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "LogGenerator.h"
#include "cabrillo/core/LogFile.h"
#include "platform/core/Errors.h"

int main(int argc, char* argv[]) {
    using namespace lumivex;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s QSOS FILE [--seed N] [--nrau] [--wide|--empty]\n", argv[0]);
        return 2;
    }
    LogRecipe recipe;
    recipe.qsos = std::atoi(argv[1]);
    const std::string file = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--seed" && i + 1 < argc) {
            recipe.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--nrau") {
            recipe.family = LogFamily::Nrau;
        } else if (option == "--wide") {
            recipe.shape = LogShape::WideValues;
        } else if (option == "--empty") {
            recipe.shape = LogShape::EmptyCells;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            return 2;
        }
    }
    try {
        SaveLogFile(file, GenerateLog(recipe));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
