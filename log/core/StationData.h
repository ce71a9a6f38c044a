// The station data of a log: the fields of the "Data input" tab and the settings that every
// QSO line carries, as the operator typed or picked them.
#pragma once

#include <array>
#include <string>

namespace lumivex {

struct StationData {
    std::string contest;  // untrimmed: two contest names end in a blank
    std::string callsign;
    std::string category;  // e.g. "SINGLE-OP HIGH"
    std::string operators;
    std::string name;
    std::array<std::string, 3> address;
    std::string email;
    // Lines 0 to 3 as typed (not as wrapped on screen), missing ones empty.
    std::array<std::string, 4> soapbox;
    std::string mode;  // "CW", "PH", or "Mode" before a contest is chosen
    std::string date;  // the date field's text, e.g. "2017-09-23", blanks of missing digits kept
    std::string ownRegion;  // the own-region box's text; its first two characters are the code

    friend bool operator==(const StationData&, const StationData&) = default;
};

}  // namespace lumivex
