#include "MultiplierTable.h"

namespace lumivex {

namespace {

constexpr std::int32_t kPointsPerQso = 2;

// The Finnish regions, in the order of the own-region box.
constexpr std::array<std::string_view, 18> kFinnishCodes = {
    "AL", "KE", "LA", "PP", "EK", "KL", "PH", "PS", "EP",
    "KP", "PM", "ES", "KT", "PK", "UU", "KU", "PO", "VA",
};

// The Nordic regions of NRAU; slots 52 to 69 repeat the Finnish codes in the same order.
constexpr std::array<std::string_view, 134> kNrauCodes = {
    "HM", "JR", "PU", "TL", "HR", "LN", "RP", "VC", "IV", "LV",  //
    "SR", "VO", "JG", "PL", "TA", "VP", "AA", "JA", "OP", "SV",  //
    "AK", "MR", "OS", "TE", "BU", "NO", "RL", "TR", "FI", "NT",  //
    "SF", "VF", "HE", "OF", "ST", "VG", "HO", "AT", "KN", "SI",  //
    "UT", "KD", "MM", "SU", "VU", "KI", "PA", "TG", "VV", "KM",  //
    "PN", "TI", "AL", "KE", "LA", "PP", "EK", "KL", "PH", "PS",  //
    "EP", "KP", "PM", "ES", "KT", "PK", "UU", "KU", "PO", "VA",  //
    "AH", "FY", "RI", "SS", "BH", "GR", "RK", "VI", "FA", "KH",  //
    "RO", "VJ", "FB", "NJ", "SJ", "VS", "BL", "JO", "OR", "VB",  //
    "DA", "KA", "SE", "VD", "GA", "KR", "SL", "VL", "GO", "NB",  //
    "SO", "VM", "HA", "OG", "UP", "NV", "JL", "IS", "AI", "GU",  //
    "LU", "SD", "AU", "JE", "MD", "TS", "BA", "JP", "OE", "TU",  //
    "BV", "KG", "PR", "VE", "CE", "KV", "RE", "VK", "DG", "LI",  //
    "RR", "VR", "DO", "LM",
};

template <std::size_t N>
void StoreCodes(MultiplierTable& table, const std::array<std::string_view, N>& codes) {
    for (std::size_t slot = 0; slot < N; ++slot) {
        table.Mults[slot] = MultCode(codes[slot]);
    }
    table.MultCount = static_cast<std::int32_t>(N);
}

}  // namespace

void LoadMultiplierTable(MultiplierTable& table, std::string_view contestText) {
    if (contestText.find("NRAU") != std::string_view::npos) {
        StoreCodes(table, kNrauCodes);
    } else {
        StoreCodes(table, kFinnishCodes);
        table.Mults[kFinnishCodes.size()] = MultCode();
    }
    // The same for NRAU: its rules give two points for a complete QSO, and the score must not
    // depend on which log happened to be loaded earlier in the run.
    table.QsoPoints = kPointsPerQso;
}

}  // namespace lumivex
