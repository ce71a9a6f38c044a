// The log as ADIF 3.1.4 text (an ".adi" file), for the logbooks operators upload QSOs to.
//
// A free text line, the header fields ADIF_VER, PROGRAMID, PROGRAMVERSION and
// CREATED_TIMESTAMP and <EOH>, then one record a line for every QSO the Cabrillo log writes
// (IsWrittenRow), each ending in <EOR>. A field is written as <NAME:length>value, its length
// counted in bytes. ADIF holds ASCII only, so every value is taken through ClosestAscii and
// trimmed; a value that is then empty is not written.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/LogDocument.h"
#include "platform/core/HeldLines.h"

namespace lumivex {

// Who writes the file, and when.
struct AdifCreator {
    std::string programId;
    std::string programVersion;
    std::chrono::system_clock::time_point created;
};

// One field: "<NAME:length>value", the length in bytes; the empty text for an empty value.
std::string AdifField(std::string_view name, std::string_view value);

// The fields of one QSO row, in this order:
//   CALL              the worked callsign
//   QSO_DATE          YYYYMMDD of the QSO's date (QsoDate, as the Cabrillo log writes it);
//                     none when that is no readable date
//   TIME_ON           HHMM, when the time cell is a time of day
//   BAND, FREQ        "80m" or "40m" as the score decides it, and the kHz cell in MHz
//                     ("3510" gives "3.510"); none when the score cannot read the frequency
//   MODE              "CW" for CW, "SSB" for PH
//   RST_SENT, RST_RCVD
//   STX, SRX          the sent and received numbers, when they are numbers ("007" gives "7")
//   STX_STRING, SRX_STRING   the sent and received exchange as typed: report, number and
//                     message, each trimmed, joined by blanks
//   CONTEST_ID        the contest text
//   STATION_CALLSIGN  the own callsign
//   OPERATOR          for a single operator: the operators field when it is one callsign,
//                     else the own callsign
// `day` is the QSO's date as days since 1970-01-01, when known.
std::string AdifRecord(const StationData& station, const QsoRows& rows, int row,
                       std::optional<std::int64_t> day);

// The whole file, one line an element (the caller adds the line ends). Progress is reported
// by rows.
HeldLines AdifLines(const LogDocument& log, const AdifCreator& creator);

}  // namespace lumivex
