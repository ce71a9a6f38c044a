// The band and serial-number rules that grid auto-fill and the logging window share.
#pragma once

#include <string>
#include <string_view>

namespace lumivex {

// The frequency a fresh log starts on: "3500" on 80 m, "7000" on 40 m.
std::string BandDefaultFrequency(bool band80);

// The frequency that follows a QSO on `previous`: on 80 m anything above 3800 falls back to
// "3500", on 40 m anything below 7000 becomes "7000"; otherwise the text is carried over as it
// stands. Only the chosen band's test converts the text, and a text that is not a whole number
// throws ConversionError.
std::string CarriedFrequency(std::string_view previous, bool band80);

// A number in its three-character field: "00" in front, the last three characters kept, so
// "1" gives "001", "1234" gives "234" and "A5" gives "0A5".
std::string ThreeCharacterNumber(std::string_view number);

// The sent number of a log's first QSO.
inline constexpr std::string_view kFirstSentNumber = "001";

// The sent number that follows `previousTnr`, in three characters ("009" gives "010", "999"
// gives "000"). Throws ConversionError when `previousTnr` is not a whole number.
std::string NextSentNumber(std::string_view previousTnr);

}  // namespace lumivex
