// The fixed item lists of the station settings.
#pragma once

#include <string>
#include <vector>

#include "log/core/StationData.h"

namespace lumivex {

// Contest names in list order. Two end in a blank that belongs to the name.
const std::vector<std::string>& ContestItems();

// Entry categories in list order.
const std::vector<std::string>& CategoryItems();

// Own regions: a two-letter code, a blank and the region's name (Windows-1252).
const std::vector<std::string>& RegionItems();

// The station data of a window that has just started, before a backup is loaded: the first
// contest and category, the mode of that contest as if it had been picked, the date field's
// stored date, nothing else.
StationData StationAtStart();

}  // namespace lumivex
