// The Cabrillo log as the program sends it: the writer's lines with what the header claims
// about the log, worked out from the score and the bands of the QSOs written. The window's
// "Cabrillo log" tab, Save As, the backup and the command line all build it here.
#pragma once

#include <string>
#include <vector>

#include "cabrillo/core/CabrilloWriter.h"
#include "log/core/LogDocument.h"
#include "scoring/core/MultiplierTable.h"

namespace lumivex {

// The multiplier table that the log's contest picks, as a load sets it up in the window.
MultiplierTable MultiplierTableOf(const LogDocument& log);

// CATEGORY-BAND and CLAIMED-SCORE of `log` scored with `table`. The band is the score's: 80M or
// 40M when every QSO written is on that band, ALL for both, none without a QSO. A score that
// cannot be computed (a frequency that is no whole number) claims none and the band ALL, as
// that QSO's band is not known.
CabrilloClaims ClaimsOf(const LogDocument& log, const MultiplierTable& table);

// The whole log, changing nothing.
std::vector<std::string> SentLogLines(const LogDocument& log, const MultiplierTable& table);

// The whole log into `lines`, then the rows written numbered, as the "Cabrillo log" tab shows it.
void BuildSentLog(LogDocument& log, const MultiplierTable& table, std::vector<std::string>& lines);

}  // namespace lumivex
