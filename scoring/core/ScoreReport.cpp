#include "ScoreReport.h"

#include <algorithm>
#include <cstdint>

#include "log/core/QsoColumns.h"
#include "log/core/StationRules.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"
#include "scoring/core/Bands.h"

namespace lumivex {

namespace {

// The first table slot holding each possible code, so that a QSO costs one look-up instead of
// a walk through up to 134 slots.
class SlotIndex {
  public:
    SlotIndex(const MultSlots& mults, int count) : slotPlusOne_(257 + 256 * 256) {
        for (int slot = count - 1; slot >= 0; --slot) {  // downward, so the first slot wins
            slotPlusOne_[Key(mults[static_cast<std::size_t>(slot)])] =
                static_cast<std::uint8_t>(slot + 1);
        }
    }

    // The slot of `code`, or -1 when the table does not hold it.
    int find(const MultCode& code) const { return int{slotPlusOne_[Key(code)]} - 1; }

  private:
    static std::size_t Key(const MultCode& code) {
        switch (code.size()) {
            case 0:
                return 0;
            case 1:
                return 1 + static_cast<unsigned char>(code[0]);
            default:
                return 257 + 256 * static_cast<unsigned char>(code[0]) +
                       static_cast<unsigned char>(code[1]);
        }
    }

    std::vector<std::uint8_t> slotPlusOne_;
};

// The frequency in kHz as StrToInt reads it, with a shortcut for plain digits, as every QSO
// logged has: a million rows are tallied for each header written.
std::int32_t KhzOf(std::string_view frequency) {
    constexpr std::size_t kSafeDigits = 9;  // below the int32 limit whatever the digits
    if (frequency.empty() || frequency.size() > kSafeDigits) {
        return StrToInt(frequency);
    }
    std::int32_t khz = 0;
    for (const char c : frequency) {
        if (c < '0' || c > '9') {
            return StrToInt(frequency);
        }
        khz = khz * 10 + (c - '0');
    }
    return khz;
}

std::int64_t CountMults(const MultSlots& worked, int count, const MultCode& ownRegion) {
    std::int64_t mults = 0;
    for (int slot = 0; slot < count; ++slot) {
        const MultCode& code = worked[static_cast<std::size_t>(slot)];
        if (!code.empty() && code != ownRegion) {
            ++mults;
        }
    }
    return mults;
}

std::string WorkedList(const MultSlots& worked, int count) {
    std::string list;
    for (int slot = 0; slot < count; ++slot) {
        const MultCode& code = worked[static_cast<std::size_t>(slot)];
        if (!code.empty()) {
            list += code.text();
            list += ' ';
        }
    }
    return list;
}

std::string BandLine(std::string_view label, const BandTally& band) {
    std::string line = " ";
    line += label;
    line += "  ";
    line += AlignRight(IntToStr(band.qsos), 4);
    line += "  ";
    line += AlignRight(IntToStr(band.mults), 5);
    line += "  ";
    line += AlignRight(IntToStr(band.points), 5);
    return line;
}

}  // namespace

ScoreTally TallyScore(const LogDocument& log, const MultiplierTable& table, WorkedTables& worked) {
    const int count = std::clamp(table.MultCount, 0, kMultSlots - 1);
    std::fill_n(worked.Worked80.begin(), count + 1, MultCode());
    std::fill_n(worked.Worked40.begin(), count + 1, MultCode());

    const MultCode ownRegion(OwnRegionCode(log.station().ownRegion));
    const SlotIndex slots(table.Mults, count);
    ScoreTally tally;

    for (int row = 0; row < log.rowCount(); ++row) {
        // The row's record read once for all its cells.
        const QsoRows::Row cells = log.rows().row(row);
        // A row that the Cabrillo log leaves out is no QSO sent.
        if (!IsWrittenRow(cells)) {
            continue;
        }
        const std::string_view frequency = cells[QsoColumn::Frequency];
        // The untrimmed text: a trailing blank is no number.
        const bool on40m = BandOfKhz(KhzOf(frequency)) == Band::Meters40;
        BandTally& band = on40m ? tally.band40 : tally.band80;
        ++band.qsos;
        band.points += table.QsoPoints;

        const MultCode received(TrimmedView(cells[QsoColumn::ReceivedMessage]));
        if (const int slot = slots.find(received); slot >= 0) {
            (on40m ? worked.Worked40 : worked.Worked80)[static_cast<std::size_t>(slot)] = received;
        }
    }

    tally.band80.mults = CountMults(worked.Worked80, count, ownRegion);
    tally.band40.mults = CountMults(worked.Worked40, count, ownRegion);
    return tally;
}

std::vector<std::string> ComputeScore(const LogDocument& log, const MultiplierTable& table,
                                      WorkedTables& worked) {
    const ScoreTally tally = TallyScore(log, table, worked);
    const BandTally& band80 = tally.band80;
    const BandTally& band40 = tally.band40;
    const BandTally all{band40.qsos + band80.qsos, band40.mults + band80.mults,
                        band40.points + band80.points};
    const int count = std::clamp(table.MultCount, 0, kMultSlots - 1);

    return {
        "Band  QSO   Mults  Points",
        "====  ====  =====  ======",
        BandLine("40m", band40),
        BandLine("80m", band80),
        BandLine("All", all),
        "",
        "Total: " + IntToStr(tally.total()),
        "",
        "",
        "Mults 40m:",
        WorkedList(worked.Worked40, count),
        "",
        "Mults 80m:",
        WorkedList(worked.Worked80, count),
        "",
    };
}

}  // namespace lumivex
