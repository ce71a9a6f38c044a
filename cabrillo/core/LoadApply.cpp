/*
 * Applies a LoadedLog to a log document. ApplyStation edits a copy of the document's station data
 * and stores it back with one setStation call; the QSO rows are written afterwards by
 * WriteLoadedRows. Within ApplyStation a later assignment wins, so a first QSO's mode replaces the
 * preset's mode.
 */
#include "cabrillo/core/LoadApply.h"

#include "log/core/StationLists.h"
#include "platform/core/DateMask.h"
#include "platform/core/Text.h"

namespace lumivex {

std::string ContestBoxText(const std::string& loaded) {
    for (const auto& item : ContestItems()) {
        // An exact match is skipped here and falls through to returning `loaded` unchanged, so
        // only an item that differs by its blanks is substituted: for an item "X " and a loaded
        // "X", the result is "X ".
        if (item != loaded && Trim(item) == loaded) {
            return item;
        }
    }
    return loaded;
}

namespace {

void ApplyStation(const LoadedLog& loaded, LogDocument& log) {
    StationData station = log.station();
    if (const auto preset = PresetOf(loaded.recognisedContest)) {
        station.contest = ContestItems()[static_cast<std::size_t>(preset->contestItem)];
        station.mode = preset->mode;
    }
    station.callsign = loaded.callsign;
    station.operators = loaded.operators;
    if (loaded.categoryItem) {
        station.category = CategoryItems()[static_cast<std::size_t>(*loaded.categoryItem)];
    }
    station.name = loaded.name;
    station.address = loaded.address;
    station.email = loaded.email;
    station.contest = ContestBoxText(loaded.contest);
    station.soapbox = loaded.soapbox;
    // An empty code clears the own region, and a code that matches no item keeps the region
    // already set.
    const RegionSelection region = MatchRegionItem(loaded.regionCode, RegionItems());
    if (region.action == RegionAction::Select) {
        station.ownRegion = RegionItems()[static_cast<std::size_t>(region.item)];
    } else if (region.action == RegionAction::Clear) {
        station.ownRegion.clear();
    }
    if (loaded.date) {
        station.date = FitDateMask(*loaded.date);
    }
    if (loaded.mode) {
        station.mode = *loaded.mode;
    }
    log.setStation(std::move(station));
}

}  // namespace

void ApplyLoadedLog(const LoadedLog& loaded, LogDocument& log) {
    ApplyStation(loaded, log);
    WriteLoadedRows(log, loaded.rows);
}

void ApplyLoadedLog(LoadedLog&& loaded, LogDocument& log) {
    ApplyStation(loaded, log);
    WriteLoadedRows(log, std::move(loaded.rows));
}

}  // namespace lumivex
