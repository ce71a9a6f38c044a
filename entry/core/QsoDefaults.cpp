/*
 * Frequency and sent-number defaults. CarriedFrequency falls back to BandDefaultFrequency when the
 * previous frequency lies outside the chosen band, and NextSentNumber adds one and pads the result
 * through ThreeCharacterNumber.
 */
#include "entry/core/QsoDefaults.h"

#include <cstdint>

#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {
constexpr int kTopOf80 = 3800;
constexpr int kBottomOf40 = 7000;
}  // namespace

std::string BandDefaultFrequency(bool band80) {
    return band80 ? "3500" : "7000";
}

std::string CarriedFrequency(std::string_view previous, bool band80) {
    if (band80) {
        // For example, "7050" on 80 m is above 3800 and gives "3500", while "3600" passes through
        // unchanged.
        if (StrToInt(previous) > kTopOf80) {
            return BandDefaultFrequency(true);
        }
    } else if (StrToInt(previous) < kBottomOf40) {
        return BandDefaultFrequency(false);
    }
    return std::string(previous);
}

std::string ThreeCharacterNumber(std::string_view number) {
    return RightChars("00" + std::string(number), 3);
}

std::string NextSentNumber(std::string_view previousTnr) {
    // Widened first, so the number after 2147483647 does not overflow.
    return ThreeCharacterNumber(IntToStr(std::int64_t{StrToInt(previousTnr)} + 1));
}

}  // namespace lumivex
