// The multiplier table of the contest in force, and the points of one QSO.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "scoring/core/MultCode.h"

namespace lumivex {

// Slots of the multiplier table and of the worked tables: one more than the largest table.
inline constexpr int kMultSlots = 135;

using MultSlots = std::array<MultCode, kMultSlots>;

// Slots 0 to MultCount - 1 hold the current table, each code two characters long and all of
// them distinct. Later slots may still hold codes of an earlier load; nothing reads them.
struct MultiplierTable {
    MultSlots Mults{};
    std::int32_t MultCount = 0;
    std::int32_t QsoPoints = 0;

    // Every slot counts, the ones beyond MultCount included.
    friend bool operator==(const MultiplierTable&, const MultiplierTable&) = default;
};

// Loads the NRAU table (134 codes) when "NRAU" occurs anywhere in `contestText` with exactly
// these capitals, else the Finnish table (18 region codes, slot 18 emptied). Only the slots of
// the chosen table are written. Either table gives 2 points per QSO.
void LoadMultiplierTable(MultiplierTable& table, std::string_view contestText);

}  // namespace lumivex
