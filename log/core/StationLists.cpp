/*
 * Holds the fixed lists offered by the station settings, each built once on its first call as a
 * function-local static and returned by reference. It also builds the station data that a new
 * window starts from.
 */
#include "StationLists.h"

#include "log/core/StationRules.h"

namespace lumivex {

const std::vector<std::string>& ContestItems() {
    // The order matters: ModeOfContest looks up its table by position in this list, so adding,
    // removing or reordering an item needs the same change there. Trailing blanks are part of the
    // names.
    static const std::vector<std::string> items = {
        "CCF-JOULU-SPRINT CW",
        "CCF-JOULU-SPRINT SSB",
        "KUUTOSTEN-KUUDENNEN-P\xc4IV\xc4N-CUP CW",
        "VIITOSTEN-SYYSOTTELU-CW",
        "VIITOSTEN-SYYSOTTELU-SSB",
        "KESAKISA 24.7.2016-SSB",
        "SAINION-MUISTOKILPAILU ",
        "KALAKUKKOKILPAILU CW",
        "KALAKUKKOKILPAILU SSB",
        "NRAU CW",
        "NRAU SSB ",
    };
    return items;
}

const std::vector<std::string>& CategoryItems() {
    static const std::vector<std::string> items = {
        "SINGLE-OP HIGH",        "SINGLE-OP LOW", "SINGLE-OP QRP",
        "SINGLE-OP NOVICE-TECH", "MULTI-OP HIGH",
    };
    return items;
}

const std::vector<std::string>& RegionItems() {
    // OwnRegionCode takes the first two characters of each entry as the region code.
    static const std::vector<std::string> items = {
        "AL Ahvenanmaa",
        "KE Keski-Suomi",
        "LA Lappi",
        "PP Pohjois-Pohjanmaa",
        "EK Etel\xe4-Karjala",
        "KL Kymenlaakso",
        "PH P\xe4ij\xe4t-H\xe4me",
        "PS Pohjois-Savo",
        "EP Etel\xe4-Pohjanmaa",
        "KP Keski-Pohjanmaa",
        "PM Pirkanmaa SA Satakunta",
        "ES Etel\xe4-Savo",
        "KT Kanta-H\xe4me",
        "PK Pohjois-Karjala",
        "UU Uusimaa",
        "KU Kainuu",
        "PO Pohjanmaa",
        "VA Varsinais-Suomi",
    };
    return items;
}

StationData StationAtStart() {
    // Only the contest, category, mode and date are set. The mode comes from item 0 and falls back
    // to "Mode" if ModeOfContest has no entry for it.
    StationData station;
    station.contest = ContestItems().front();
    station.category = CategoryItems().front();
    station.mode = ModeOfContest(0).value_or("Mode");
    station.date = "2017-09-23";
    return station;
}

}  // namespace lumivex
