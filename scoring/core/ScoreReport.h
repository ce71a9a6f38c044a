// The score report of the "Score" tab: QSOs, multipliers and points of 80 m and 40 m.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/LogDocument.h"
#include "scoring/core/MultiplierTable.h"

namespace lumivex {

// The table codes received on each band, in the slots of the multiplier table.
struct WorkedTables {
    MultSlots Worked80{};
    MultSlots Worked40{};
};

// The counts of one band.
struct BandTally {
    std::int64_t qsos = 0;
    std::int64_t mults = 0;
    std::int64_t points = 0;
};

// The figures of the report without its text.
struct ScoreTally {
    BandTally band80;
    BandTally band40;
    // The points of both bands times the multipliers of both bands.
    std::int64_t total() const {
        return (band80.points + band40.points) * (band80.mults + band40.mults);
    }
};

// Counts what ComputeScore reports, by the same rules and with the same error: the QSOs that the
// Cabrillo log writes (IsWrittenRow) among the rows shown.
ScoreTally TallyScore(const LogDocument& log, const MultiplierTable& table, WorkedTables& worked);

// Builds the fifteen lines of the report from the QSO rows of `log` (0 to rowCount() - 1) that
// the Cabrillo log writes (a frequency and a worked call), its own region and the multiplier
// table. Reads the frequency in kHz (the band is BandOfKhz's) and column 9 (received message). The
// own region code (the first two characters of the station's own-region text) is listed when
// received but adds no multiplier. Clears and refills slots 0 to MultCount of both worked tables.
//
// Throws ConversionError at the first frequency that is not an integer; the worked tables are
// then partly filled and the caller keeps its previous report.
std::vector<std::string> ComputeScore(const LogDocument& log, const MultiplierTable& table,
                                      WorkedTables& worked);

}  // namespace lumivex
