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

struct BandScore {
    std::int64_t qsos = 0;
    std::int64_t mults = 0;
    std::int64_t points = 0;

    friend bool operator==(const BandScore&, const BandScore&) = default;
};

struct ScoreTotals {
    BandScore band80;
    BandScore band40;

    // The points of both bands times the multipliers of both bands.
    std::int64_t total() const {
        return (band80.points + band40.points) * (band80.mults + band40.mults);
    }

    friend bool operator==(const ScoreTotals&, const ScoreTotals&) = default;
};

// Counts the QSOs that the Cabrillo log writes (IsWrittenRow) among the rows shown, with the
// own region and the multiplier table. Reads the frequency in kHz (4000 and above is 40 m) and
// the received message (its first two characters, trimmed, are the multiplier). The own region
// code (the first two characters of the station's own-region text) is recorded when received
// but adds no multiplier. Clears and refills slots 0 to MultCount of both worked tables.
//
// Throws ConversionError at the first frequency of a written row that is not an integer; the
// worked tables are then partly filled.
ScoreTotals CountScore(const LogDocument& log, const MultiplierTable& table, WorkedTables& worked);

// The fifteen lines of the report of CountScore: the bands, the total and the worked lists.
// Throws as CountScore does; the caller then keeps its previous report.
std::vector<std::string> ComputeScore(const LogDocument& log, const MultiplierTable& table,
                                      WorkedTables& worked);

}  // namespace lumivex
