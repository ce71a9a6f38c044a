/*
 * Maps kHz to one of the two bands by a single threshold, and a cell's text to a band through
 * StrToInt.
 */
#include "scoring/core/Bands.h"

#include "platform/core/Errors.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {
constexpr std::int32_t kFirst40mKhz = 4000;
}  // namespace

Band BandOfKhz(std::int32_t khz) {
    // 3550 gives 80 m; 4000 and 7020 give 40 m; a negative value gives 80 m.
    return khz < kFirst40mKhz ? Band::Meters80 : Band::Meters40;
}

std::string_view BandName(Band band) {
    return band == Band::Meters80 ? "80 m" : "40 m";
}

std::optional<Band> BandOfFrequency(std::string_view frequency) {
    // A blank cell gives nothing before StrToInt sees it.
    if (IsBlank(frequency)) {
        return std::nullopt;
    }
    try {
        return BandOfKhz(StrToInt(frequency));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace lumivex
