// What a load changes in a log document, in the order the window applies it.
//
// The window's LoadLog sets its widgets from a LoadedLog one by one and writes the rows into its
// document; this is the same step on the document alone, for the command line and for checking
// that a log read back writes the same log again.
#pragma once

#include <string>

#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"

namespace lumivex {

// The contest box text for a loaded contest value: the value itself, except that a value which
// is one of the two items ending in a blank, written without it by another program, gives the
// item whole.
std::string ContestBoxText(const std::string& loaded);

// Applies a load to a document as the window does: the recognised contest's item and mode, the
// header values, the category item (unchanged without one), the contest text, the soapbox
// lines, the own region (MatchRegionItem), the QSO rows (WriteLoadedRows), and the first QSO's
// date, fitted to the date field's mask, and mode. The default report is not part of the log.
void ApplyLoadedLog(const LoadedLog& loaded, LogDocument& log);
// The same, moving the rows into the log where it has none yet; `loaded` keeps the rest.
void ApplyLoadedLog(LoadedLog&& loaded, LogDocument& log);

}  // namespace lumivex
