/*
 * Derives what the Cabrillo header claims about a log from its score and passes those claims to
 * the Cabrillo writer; SentLogLines returns new lines, while BuildSentLog fills the caller's
 * vector and takes the log non-const.
 */
#include "app/core/SentLog.h"

#include "platform/core/Errors.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {

MultiplierTable MultiplierTableOf(const LogDocument& log) {
    MultiplierTable table;
    LoadMultiplierTable(table, log.station().contest);
    return table;
}

CabrilloClaims ClaimsOf(const LogDocument& log, const MultiplierTable& table) {
    CabrilloClaims claims;
    // Passed to TallyScore and not read afterwards.
    WorkedTables worked;
    try {
        const ScoreTally score = TallyScore(log, table, worked);
        const bool on80m = score.band80.qsos > 0;
        const bool on40m = score.band40.qsos > 0;
        // For example, QSOs only on 80m give Band80m, QSOs on both bands give All, and no QSOs
        // give None.
        claims.band = on80m && on40m ? CategoryBand::All
                      : on80m        ? CategoryBand::Band80m
                      : on40m        ? CategoryBand::Band40m
                                     : CategoryBand::None;
        claims.claimedScore = score.total();
    } catch (const ConversionError&) {
        // claimedScore keeps the value CabrilloClaims starts with.
        claims.band = CategoryBand::All;
    }
    return claims;
}

std::vector<std::string> SentLogLines(const LogDocument& log, const MultiplierTable& table) {
    return CabrilloLogLines(log, ClaimsOf(log, table));
}

void BuildSentLog(LogDocument& log, const MultiplierTable& table, std::vector<std::string>& lines) {
    BuildCabrilloLog(log, ClaimsOf(log, table), lines);
}

}  // namespace lumivex
