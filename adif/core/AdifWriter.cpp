#include "adif/core/AdifWriter.h"

#include <cstdint>

#include "cabrillo/core/CabrilloWriter.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoTimes.h"
#include "platform/core/IntConversion.h"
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

void Append(std::string& record, std::string_view name, std::string_view value) {
    const std::string field = AdifField(name, value);
    if (!field.empty()) {
        record += field;
        record += ' ';
    }
}

}  // namespace

std::string AdifField(std::string_view name, std::string_view value) {
    if (value.empty()) {
        return {};
    }
    return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + std::string(value);
}

std::string AdifRecord(const StationData& station, const QsoRows& rows, int row,
                       std::optional<std::int64_t> day) {
    const auto cell = [&](int column) { return rows.cell(column, row); };
    const std::optional<int> minute = MinuteOfTime(cell(QsoColumn::Time));
    const std::optional<Band> band = BandOfFrequency(cell(QsoColumn::Frequency));

    std::string record;
    Append(record, "CALL", AdifValue(cell(QsoColumn::Call)));
    Append(record, "QSO_DATE", day ? CompactDate(*day) : "");
    Append(record, "TIME_ON", minute ? Trim(cell(QsoColumn::Time)) : "");
    Append(record, "BAND", band ? AdifBand(*band) : "");
    Append(record, "FREQ", Megahertz(cell(QsoColumn::Frequency)));
    Append(record, "MODE", AdifMode(station.mode));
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
    Append(record, "CONTEST_ID", AdifValue(station.contest));
    Append(record, "STATION_CALLSIGN", AdifValue(station.callsign));
    Append(record, "OPERATOR", SingleOperator(station));
    return record + "<EOR>";
}

std::vector<std::string> AdifLines(const LogDocument& log, const AdifCreator& creator) {
    std::vector<std::string> lines = {
        std::string(kHeaderText),
        AdifField("ADIF_VER", kAdifVersion),
        AdifField("PROGRAMID", AdifValue(creator.programId)),
        AdifField("PROGRAMVERSION", AdifValue(creator.programVersion)),
        AdifField("CREATED_TIMESTAMP", Timestamp(creator.created)),
        "<EOH>",
    };
    const std::optional<std::int64_t> firstDay = DayOfDate(log.station().date);
    const std::vector<std::optional<QsoTime>> times = QsoTimesOf(log.rows(), log.rowCount());
    for (int row = 0; row < log.rowCount(); ++row) {
        if (!IsWrittenRow(log, row)) {
            continue;
        }
        const std::optional<QsoTime>& time = times[static_cast<std::size_t>(row)];
        // A QSO's own date stands as it is; without one the times tell the day.
        std::optional<std::int64_t> day = DayOfDate(log.cell(QsoColumn::Date, row));
        if (!day && firstDay && time) {
            day = *firstDay + time->dayAfterFirst;
        }
        lines.push_back(AdifRecord(log.station(), log.rows(), row, day));
    }
    return lines;
}

}  // namespace lumivex
