// The whole load of a file from its bytes, then one close-and-start cycle: the log built from
// what was loaded is loaded again and built again. Whatever the file held, the second log is the
// first one again, and each of its QSO lines reads back on its own into values that write it
// again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/core/CommandLine.h"
#include "app/core/SentLog.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/LoadApply.h"
#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/QsoLineParser.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/StationLists.h"

using namespace lumivex;

namespace {

struct Built {
    std::vector<std::string> lines;
    std::size_t headerLines = 0;
};

// Loads the lines into the station data and grid of a window at start and builds the log again,
// as closing the window after a start with the backup does.
Built LoadAndBuild(const std::vector<std::string>& lines) {
    LogDocument log;
    log.setStation(StationAtStart());
    ApplyLoadedLog(ReadCabrilloLog(lines), log);
    const MultiplierTable table = MultiplierTableOf(log);
    Built built;
    BuildSentLog(log, table, built.lines);
    std::vector<std::string> header;
    WriteCabrilloHeader(log.station(), ClaimsOf(log, table), header);
    built.headerLines = header.size();
    return built;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> file =
        SplitLogText(std::string_view(reinterpret_cast<const char*>(data), size));
    const Built built = LoadAndBuild(file);
    const std::vector<std::string>& first = built.lines;
    const std::vector<std::string> second = LoadAndBuild(first).lines;

    FUZZ_CHECK(second == first);
    FUZZ_CHECK(first.size() >= built.headerLines + 1 && first.back() == "END-OF-LOG:");
    for (std::size_t line = built.headerLines; line + 1 < first.size(); ++line) {
        FUZZ_CHECK(HoldsTag(first[line], kQsoTag));
        FUZZ_CHECK(FormatParsedQso(ParseQsoLine(first[line])) == first[line]);
    }
    return 0;
}
