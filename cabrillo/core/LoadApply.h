// What a load changes in the station data and the grid, in the order the window applies it.
//
// The window's LoadLog sets its widgets from a LoadedLog one by one; this is the same step
// on plain values, for checking that a log read back writes the same log again.
#pragma once

#include <string>

#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "platform/core/GridStore.h"

namespace lumivex {

// The contest box text for a loaded contest value: the value itself, except that a value which
// is one of the two items ending in a blank, written without it by another program, gives the
// item whole.
std::string ContestBoxText(const std::string& loaded);

// Applies a load to station data and a grid as the window does: the recognised contest's item
// and mode, the header values, the category item (unchanged without one), the contest text, the
// soapbox lines, the QSO rows (WriteLoadedRows), and the first QSO's date, fitted to the date
// field's mask, and mode. The region and the default report are not part of StationData.
void ApplyLoadedLog(const LoadedLog& log, StationData& station, GridStore& grid);

}  // namespace lumivex
