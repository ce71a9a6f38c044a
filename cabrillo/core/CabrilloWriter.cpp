#include "cabrillo/core/CabrilloWriter.h"

#include "cabrillo/core/QsoLayout.h"
#include "log/core/QsoColumns.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

constexpr std::size_t kOperatorChars = 9;
constexpr std::size_t kPowerStart = 9;
constexpr std::size_t kPowerChars = 15;

// A row goes into the log when it has a frequency and a worked callsign.
bool IsWritten(const GridStore& grid, int row) {
    return !IsBlank(grid.cell(QsoColumn::Frequency, row)) &&
           !IsBlank(grid.cell(QsoColumn::Call, row));
}

}  // namespace

void WriteCabrilloHeader(const StationData& station, std::vector<std::string>& lines) {
    lines.emplace_back("START-OF-LOG: 3.0");
    lines.push_back("CONTEST: " + station.contest);
    lines.push_back("CALLSIGN: " + station.callsign);
    lines.push_back("CATEGORY-OPERATOR: " + CategoryOperator(station.category));
    lines.push_back("CATEGORY-POWER: " + CategoryPower(station.category));
    lines.push_back("OPERATORS:" + station.operators);  // no blank after this colon
    lines.push_back("NAME: " + station.name);
    for (const std::string& address : station.address) {
        lines.push_back("ADDRESS: " + address);
    }
    lines.emplace_back("CREATED-BY: Lumivex V0.01");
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

std::string QsoLine(const StationData& station, const GridStore& grid, int row) {
    QsoValues values;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        if (const int column = kGridColumnOfField[field]; column > 0) {
            values[field] = grid.cell(column, row);
        }
    }
    values[kModeField] = station.mode;
    values[kDateField] = station.date;
    values[kOwnCallField] = station.callsign;
    return FormatQsoLine(values);
}

void WriteQsoLine(const StationData& station, const GridStore& grid, int row,
                  std::vector<std::string>& lines) {
    lines.push_back(QsoLine(station, grid, row));
}

std::vector<std::string> CabrilloLogLines(const StationData& station, const GridStore& grid) {
    std::vector<std::string> lines;
    const int rowCount = grid.rowCount();
    lines.reserve(static_cast<std::size_t>(rowCount) + 17);
    WriteCabrilloHeader(station, lines);
    for (int row = 0; row < rowCount; ++row) {
        if (IsWritten(grid, row)) {
            WriteQsoLine(station, grid, row, lines);
        }
    }
    lines.emplace_back("END-OF-LOG:");
    return lines;
}

void BuildCabrilloLog(const StationData& station, GridStore& grid,
                      std::vector<std::string>& lines) {
    lines = CabrilloLogLines(station, grid);
    const int rowCount = grid.rowCount();
    for (int row = 0; row < rowCount; ++row) {
        if (IsWritten(grid, row)) {
            grid.setCell(QsoColumn::RowNumber, row, IntToStr(row));
        }
    }
}

}  // namespace lumivex
