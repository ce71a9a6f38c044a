#include "entry/core/LoggingWindow.h"

#include <array>

#include "entry/core/QsoDefaults.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "log/core/StationRules.h"
#include "platform/core/Errors.h"
#include "platform/core/IntConversion.h"

namespace lumivex {

std::ostream& operator<<(std::ostream& out, const Exchange& exchange) {
    return out << "{number \"" << exchange.number << "\", message \"" << exchange.message << "\"}";
}

std::optional<Exchange> SplitExchange(std::string_view text) {
    Exchange exchange;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            exchange.number += c;
        } else if (c >= 'A' && c <= 'Z') {
            exchange.message += c;
        }
    }
    if (exchange.number.empty() || exchange.message.size() != 2) {
        return std::nullopt;
    }
    return exchange;
}

namespace {

// The previous QSO is the last shown row with anything in its frequency cell, blanks too, that
// is not a row only started; -1 when there is none.
int PreviousQsoRow(const LogDocument& log) {
    int previous = log.rowCount() - 1;
    while (previous >= 0 && (log.cell(QsoColumn::Frequency, previous).empty() ||
                             IsPreStartedRow(log.rows(), previous))) {
        --previous;
    }
    return previous;
}

// The frequency of a QSO written at `row`: the row's own when it was only started, else the
// previous QSO's, corrected to the band either way; the band's default without either.
std::string AppendFrequency(const LogDocument& log, int previous, int row, bool band80) {
    if (row < log.rowCount() && IsPreStartedRow(log.rows(), row)) {
        return CarriedFrequency(log.cell(QsoColumn::Frequency, row), band80);
    }
    return previous < 0 ? BandDefaultFrequency(band80)
                        : CarriedFrequency(log.cell(QsoColumn::Frequency, previous), band80);
}

}  // namespace

std::optional<AppendPlace> NextAppendPlace(const LogDocument& log, bool band80) {
    const int previous = PreviousQsoRow(log);
    try {
        return AppendPlace{previous + 1, AppendFrequency(log, previous, previous + 1, band80)};
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

void AppendQso(LogDocument& log, const AppendSettings& settings, std::string_view call,
               std::string_view number, std::string_view message) {
    const int previous = PreviousQsoRow(log);
    const int row = previous + 1;
    const bool first = previous < 0;

    const std::string sentNumber = first
                                       ? std::string(kFirstSentNumber)
                                       : NextSentNumber(log.cell(QsoColumn::SentNumber, previous));
    if (row >= log.rowCount()) {
        log.setRowCount(log.rowCount() + 1);
    }
    const std::string frequency = AppendFrequency(log, previous, row, settings.band80);

    const std::array<std::string, QsoColumn::Count> cells = {
        IntToStr(QsoNumberOfRow(row)),
        frequency,
        settings.timeText,
        settings.defaultRst,
        sentNumber,
        OwnRegionCode(settings.regionBoxText),
        std::string(call),
        settings.defaultRst,
        std::string(number),
        std::string(message),
    };
    const LogUpdate update(log);
    for (int column = 0; column < QsoColumn::Count; ++column) {
        log.setCell(column, row, cells[static_cast<std::size_t>(column)]);
    }
}

}  // namespace lumivex
