#include "adif/core/AdifWriter.h"

#include <charconv>
#include <cstdint>
#include <iterator>

#include "cabrillo/core/CabrilloWriter.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoTimes.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Progress.h"
#include "platform/core/Text.h"
#include "platform/core/Windows1252.h"
#include "scoring/core/Bands.h"

namespace lumivex {

namespace {

constexpr std::string_view kAdifVersion = "3.1.4";
// What a reader shows of the file before the header's fields: it must not begin with "<".
constexpr std::string_view kHeaderText = "Contest log exported by Lumivex";

// A value as ADIF holds it: ASCII, without blanks at the ends.
std::string AdifValue(std::string_view text) {
    return Trim(ClosestAscii(text));
}

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A serial number's value without its leading zeros, when the cell holds digits only.
std::string SerialNumber(std::string_view cell) {
    std::string digits = Trim(cell);
    if (!AllDigits(digits)) {
        return {};
    }
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// The report, number and message of one side of the exchange, as typed.
std::string Exchange(std::string_view report, std::string_view number, std::string_view message) {
    std::string exchange;
    for (const std::string_view part : {report, number, message}) {
        const std::string value = AdifValue(part);
        if (!value.empty()) {
            exchange += exchange.empty() ? "" : " ";
            exchange += value;
        }
    }
    return exchange;
}

// The kHz of a frequency cell in MHz, three decimals: what the score reads of it.
std::string Megahertz(std::string_view cell) {
    if (!BandOfFrequency(cell)) {
        return {};
    }
    const std::int32_t khz = StrToInt(cell);
    if (khz <= 0) {
        return {};
    }
    const std::string thousandths = std::to_string(1000 + khz % 1000).substr(1);
    return std::to_string(khz / 1000) + "." + thousandths;
}

std::string_view AdifBand(Band band) {
    return band == Band::Meters80 ? "80m" : "40m";
}

std::string AdifMode(std::string_view mode) {
    if (mode == "CW") {
        return "CW";
    }
    return mode == "PH" ? "SSB" : "";
}

// The operator of a single-operator station: the one callsign of the operators field, or the
// station's own.
std::string SingleOperator(const StationData& station) {
    if (CategoryOperator(station.category) != "SINGLE-OP") {
        return {};
    }
    const std::string operators = AdifValue(station.operators);
    if (!operators.empty() && operators.find_first_of(" ,;") == std::string::npos) {
        return operators;
    }
    return AdifValue(station.callsign);
}

// "YYYYMMDD HHMMSS" in UTC.
std::string Timestamp(std::chrono::system_clock::time_point when) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::hh_mm_ss time(seconds - day);
    const auto twoDigits = [](std::int64_t value) { return std::to_string(100 + value).substr(1); };
    return CompactDate(day.time_since_epoch().count()) + " " + twoDigits(time.hours().count()) +
           twoDigits(time.minutes().count()) + twoDigits(time.seconds().count());
}

// The field "<NAME:length>value" and a blank after the record's text; nothing for an empty
// value.
void Append(std::string& record, std::string_view name, std::string_view value) {
    if (value.empty()) {
        return;
    }
    char length[24];
    const auto [end, error] = std::to_chars(std::begin(length), std::end(length), value.size());
    record += '<';
    record += name;
    record += ':';
    record.append(length, end);
    record += '>';
    record += value;
    record += ' ';
}

// The fields of every record that come from the station rather than the QSO, each followed by
// a blank.
struct StationFields {
    std::string mode;
    std::string last;  // the contest, the station's callsign and its operator

    explicit StationFields(const StationData& station) : mode(AdifMode(station.mode)) {
        Append(last, "CONTEST_ID", AdifValue(station.contest));
        Append(last, "STATION_CALLSIGN", AdifValue(station.callsign));
        Append(last, "OPERATOR", SingleOperator(station));
    }
};

// The record of a QSO of `cells` after the text of `record`.
void AppendRecord(std::string& record, const StationFields& station, const QsoRows::Row& cells,
                  std::optional<std::int64_t> day) {
    const auto cell = [&](int column) { return cells[static_cast<std::size_t>(column)]; };
    const std::optional<int> minute = MinuteOfTime(cell(QsoColumn::Time));
    const std::optional<Band> band = BandOfFrequency(cell(QsoColumn::Frequency));

    Append(record, "CALL", AdifValue(cell(QsoColumn::Call)));
    Append(record, "QSO_DATE", day ? CompactDate(*day) : "");
    Append(record, "TIME_ON", minute ? Trim(cell(QsoColumn::Time)) : "");
    Append(record, "BAND", band ? AdifBand(*band) : "");
    Append(record, "FREQ", Megahertz(cell(QsoColumn::Frequency)));
    Append(record, "MODE", station.mode);
    Append(record, "RST_SENT", AdifValue(cell(QsoColumn::RstSent)));
    Append(record, "RST_RCVD", AdifValue(cell(QsoColumn::RstReceived)));
    Append(record, "STX", SerialNumber(cell(QsoColumn::SentNumber)));
    Append(record, "SRX", SerialNumber(cell(QsoColumn::ReceivedNumber)));
    Append(record, "STX_STRING",
           Exchange(cell(QsoColumn::RstSent), cell(QsoColumn::SentNumber),
                    cell(QsoColumn::SentMessage)));
    Append(record, "SRX_STRING",
           Exchange(cell(QsoColumn::RstReceived), cell(QsoColumn::ReceivedNumber),
                    cell(QsoColumn::ReceivedMessage)));
    record += station.last;
    record += "<EOR>";
}

}  // namespace

std::string AdifField(std::string_view name, std::string_view value) {
    if (value.empty()) {
        return {};
    }
    std::string field = "<";
    field += name;
    field += ':';
    field += std::to_string(value.size());
    field += '>';
    field += value;
    return field;
}

std::string AdifRecord(const StationData& station, const QsoRows& rows, int row,
                       std::optional<std::int64_t> day) {
    std::string record;
    AppendRecord(record, StationFields(station), rows.row(row), day);
    return record;
}

HeldLines AdifLines(const LogDocument& log, const AdifCreator& creator) {
    HeldLines lines;
    for (const std::string& line : {
             std::string(kHeaderText),
             AdifField("ADIF_VER", kAdifVersion),
             AdifField("PROGRAMID", AdifValue(creator.programId)),
             AdifField("PROGRAMVERSION", AdifValue(creator.programVersion)),
             AdifField("CREATED_TIMESTAMP", Timestamp(creator.created)),
             std::string("<EOH>"),
         }) {
        lines.append(line);
    }
    const StationFields station(log.station());
    std::string record;
    for (int row = 0; row < log.rowCount(); ++row) {
        ReportProgressEvery(static_cast<std::size_t>(row),
                            static_cast<std::size_t>(log.rowCount()));
        if (!IsWrittenRow(log, row)) {
            continue;
        }
        const QsoRows::Row cells = log.rows().row(row);
        const std::optional<std::int64_t> day = DayOfDate(QsoDate(log.station(), cells));
        record.clear();
        AppendRecord(record, station, cells, day);
        lines.append(record);
    }
    return lines;
}

}  // namespace lumivex
