#include "cabrillo/core/LoadApply.h"

#include "log/core/StationLists.h"
#include "platform/core/DateMask.h"
#include "platform/core/Text.h"

namespace lumivex {

std::string ContestBoxText(const std::string& loaded) {
    for (const auto& item : ContestItems()) {
        if (item != loaded && Trim(item) == loaded) {
            return item;
        }
    }
    return loaded;
}

void ApplyLoadedLog(const LoadedLog& log, StationData& station, GridStore& grid) {
    if (const auto preset = PresetOf(log.recognisedContest)) {
        station.contest = ContestItems()[static_cast<std::size_t>(preset->contestItem)];
        station.mode = preset->mode;
    }
    station.callsign = log.callsign;
    station.operators = log.operators;
    if (log.categoryItem) {
        station.category = CategoryItems()[static_cast<std::size_t>(*log.categoryItem)];
    }
    station.name = log.name;
    station.address = log.address;
    station.email = log.email;
    station.contest = ContestBoxText(log.contest);
    station.soapbox = log.soapbox;
    WriteLoadedRows(grid, log.rows);
    if (log.date) {
        station.date = FitDateMask(*log.date);
    }
    if (log.mode) {
        station.mode = *log.mode;
    }
}

}  // namespace lumivex
