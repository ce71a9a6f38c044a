// The two bands of the contests the program scores, and which of them a frequency is on.
//
// The score reads the frequency cell (kHz) with the standard integer conversion: below 4000 kHz
// is 80 m, 4000 and above 40 m, so every readable frequency is on one of the two. Every part of
// the program that needs a QSO's band (dupes, the ADIF export, the cross-check) asks here, so
// none can put a QSO on another band than the score does.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumivex {

enum class Band { Meters80, Meters40 };

// The band of a frequency in kHz.
Band BandOfKhz(std::int32_t khz);

// "80 m" or "40 m".
std::string_view BandName(Band band);

// The band of a frequency cell's text, or nothing when it has none: a blank cell, or one the
// score cannot read (the untrimmed text, so a trailing blank is no number).
std::optional<Band> BandOfFrequency(std::string_view frequency);

}  // namespace lumivex
