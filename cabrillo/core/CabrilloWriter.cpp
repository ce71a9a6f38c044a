#include "cabrillo/core/CabrilloWriter.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "cabrillo/core/QsoLayout.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "platform/core/IntConversion.h"
#include "platform/core/ProgramVersion.h"
#include "platform/core/Progress.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

constexpr std::size_t kOperatorChars = 9;
constexpr std::size_t kPowerStart = 9;
constexpr std::size_t kPowerChars = 15;
constexpr std::string_view kSingleOperator = "SINGLE-OP";

// The CATEGORY-MODE value of a mode, or nothing while the mode is neither CW nor PH.
std::optional<std::string_view> CategoryMode(std::string_view mode) {
    if (mode == "CW") {
        return "CW";
    }
    if (mode == "PH") {
        return "SSB";
    }
    return std::nullopt;
}

std::optional<std::string_view> CategoryBandName(CategoryBand band) {
    switch (band) {
        case CategoryBand::Band80m:
            return "80M";
        case CategoryBand::Band40m:
            return "40M";
        case CategoryBand::All:
            return "ALL";
        case CategoryBand::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

void WriteCabrilloHeader(const StationData& station, const CabrilloClaims& claims,
                         std::vector<std::string>& lines) {
    const std::string operatorCategory = CategoryOperator(station.category);
    lines.emplace_back("START-OF-LOG: 3.0");
    lines.push_back("CONTEST: " + station.contest);
    lines.push_back("CALLSIGN: " + station.callsign);
    lines.push_back("CATEGORY-OPERATOR: " + operatorCategory);
    if (const auto mode = CategoryMode(station.mode)) {
        lines.push_back("CATEGORY-MODE: " + std::string(*mode));
    }
    if (const auto band = CategoryBandName(claims.band)) {
        lines.push_back("CATEGORY-BAND: " + std::string(*band));
    }
    lines.push_back("CATEGORY-POWER: " + CategoryPower(station.category));
    if (operatorCategory == kSingleOperator) {
        lines.emplace_back("CATEGORY-TRANSMITTER: ONE");
    }
    if (claims.claimedScore) {
        lines.push_back("CLAIMED-SCORE: " + IntToStr(*claims.claimedScore));
    }
    lines.push_back("OPERATORS: " + station.operators);
    lines.push_back("NAME: " + station.name);
    for (const std::string& address : station.address) {
        lines.push_back("ADDRESS: " + address);
    }
    lines.push_back(std::string(kCreatedByTag) + " " + std::string(kThisProgramName) + " " +
                    kProgramVersion);
    lines.push_back("EMAIL: " + station.email);
    for (const std::string& soapbox : station.soapbox) {
        lines.push_back("SOAPBOX: " + soapbox);
    }
}

std::string CategoryOperator(const std::string& category) {
    return Trim(LeftChars(category, kOperatorChars));
}

std::string CategoryPower(const std::string& category) {
    if (category.size() <= kPowerStart) {
        return {};
    }
    return Trim(std::string_view(category).substr(kPowerStart, kPowerChars));
}

namespace {

// The values of a row's QSO line, from its cells.
QsoValues QsoLineValues(const StationData& station, const QsoRows::Row& cells) {
    QsoValues values;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        if (const int column = kGridColumnOfField[field]; column > 0) {
            values[field] = cells[static_cast<std::size_t>(column)];
        }
    }
    const std::string_view ownDate = cells[QsoColumn::Date];
    values[kModeField] = station.mode;
    values[kDateField] = ownDate.empty() ? std::string_view(station.date) : ownDate;
    values[kOwnCallField] = station.callsign;
    return values;
}

QsoValues QsoLineValues(const StationData& station, const QsoRows& rows, int row) {
    return QsoLineValues(station, rows.row(row));
}

// True when `text` is the QSO number of `row` as NumberWrittenRows writes it.
bool HoldsQsoNumber(std::string_view text, int row) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), QsoNumberOfRow(row)).ptr;
    return text == std::string_view(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

std::string QsoLine(const StationData& station, const QsoRows& rows, int row) {
    return FormatQsoLine(QsoLineValues(station, rows, row));
}

void WriteQsoLine(const StationData& station, const QsoRows& rows, int row,
                  std::vector<std::string>& lines) {
    lines.push_back(QsoLine(station, rows, row));
}

namespace {

// The lines of the log from the first `rowCount` rows, one at a time; the QSO lines are made
// in one buffer, so a view is valid only during its call. Each row's record is read once, for
// its line and for its number. Returns whether every row written holds its QSO number.
bool ForEachLine(const StationData& station, const QsoRows& rows, int rowCount,
                 const CabrilloClaims& claims,
                 const std::function<void(std::string_view line)>& take) {
    std::vector<std::string> header;
    WriteCabrilloHeader(station, claims, header);
    for (const std::string& line : header) {
        take(line);
    }
    bool numbered = true;
    std::string line;
    for (int row = 0; row < rowCount; ++row) {
        ReportProgressEvery(static_cast<std::size_t>(row), static_cast<std::size_t>(rowCount));
        const QsoRows::Row cells = rows.row(row);
        if (IsWrittenRow(cells)) {
            line.clear();
            AppendQsoLine(line, QsoLineValues(station, cells));
            take(line);
            numbered = numbered && HoldsQsoNumber(cells[QsoColumn::RowNumber], row);
        }
    }
    take("END-OF-LOG:");
    return numbered;
}

}  // namespace

std::vector<std::string> CabrilloLogLines(const StationData& station, const QsoRows& rows,
                                          int rowCount, const CabrilloClaims& claims) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::max(rowCount, 0)) + 22);
    ForEachLine(station, rows, rowCount, claims,
                [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool ForEachCabrilloLine(const LogDocument& log, const CabrilloClaims& claims,
                         const std::function<void(std::string_view line)>& take) {
    return ForEachLine(log.station(), log.rows(), log.rowCount(), claims, take);
}

std::vector<std::string> CabrilloLogLines(const LogDocument& log, const CabrilloClaims& claims) {
    return CabrilloLogLines(log.station(), log.rows(), log.rowCount(), claims);
}

void NumberWrittenRows(LogDocument& log) {
    std::string number;
    log.numberRows([&](int row) -> std::optional<std::string_view> {
        if (!IsWrittenRow(log.rows(), row)) {
            return std::nullopt;
        }
        number = IntToStr(QsoNumberOfRow(row));
        return number;
    });
}

void BuildCabrilloLog(LogDocument& log, const CabrilloClaims& claims,
                      std::vector<std::string>& lines) {
    lines = CabrilloLogLines(log, claims);
    NumberWrittenRows(log);
}

}  // namespace lumivex
