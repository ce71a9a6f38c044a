#include "entry/core/AutoFill.h"

#include "entry/core/QsoDefaults.h"
#include "log/core/QsoColumns.h"
#include "log/core/StationRules.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

// A row between QSOs that are numbered already (one inserted with "Insert QSO") had its number
// given on paper: counting from the row above would copy the number of the row below, so its
// TNr is left for the operator to type.
bool LiesAboveANumberedRow(const GridStore& grid, int row) {
    return row + 1 < grid.rowCount() && !IsBlank(grid.cell(QsoColumn::SentNumber, row + 1));
}

// A later row's TNr is numbered from the row above only while it is blank, so a number the
// operator typed or corrected is kept.
void NumberFromRowAbove(GridStore& grid, int row) {
    if (row > 0 && IsBlank(grid.cell(QsoColumn::SentNumber, row)) &&
        !LiesAboveANumberedRow(grid, row)) {
        grid.setCell(QsoColumn::SentNumber, row,
                     NextSentNumber(grid.cell(QsoColumn::SentNumber, row - 1)));
    }
}

// TNr of a row filled by the sent-exchange jump from the time or report column: unlike the TNr
// column itself, row 0 always starts the count afresh.
void FillSentNumber(GridStore& grid, int row) {
    if (row == 0 && !LiesAboveANumberedRow(grid, row)) {
        grid.setCell(QsoColumn::SentNumber, row, std::string(kFirstSentNumber));
    } else {
        NumberFromRowAbove(grid, row);
    }
}

// The report, number and region of the sent exchange, written at once in FastLogging.
void FillSentExchange(GridStore& grid, int row, const AutoFillSwitches& switches) {
    grid.setCell(QsoColumn::RstSent, row, switches.defaultRst);
    FillSentNumber(grid, row);
    grid.setCell(QsoColumn::SentMessage, row, OwnRegionCode(switches.regionBoxText));
}

// Enter in the last column: on to the next row, adding it at the end of the grid. Only a blank
// frequency is pre-set: an operator who corrects an earlier QSO and walks on must not have the
// next QSO's frequency rewritten with the band that happens to be down.
void AdvanceRow(GridStore& grid, const AutoFillSwitches& switches) {
    const int row = grid.row();
    if (grid.rowCount() <= row + 1) {
        grid.setRowCount(grid.rowCount() + 1);
    }
    grid.setCursor(QsoColumn::ReceivedMessage, row + 1);
    if (switches.autoUpdate && IsBlank(grid.cell(QsoColumn::Frequency, row + 1))) {
        grid.setCell(QsoColumn::Frequency, row + 1,
                     CarriedFrequency(grid.cell(QsoColumn::Frequency, row), switches.band80));
    }
    grid.setCursor(switches.fastLogging ? QsoColumn::Time : QsoColumn::Frequency, row + 1);
}

void FillTime(GridStore& grid, int row, const AutoFillSwitches& switches) {
    if (switches.realtime) {
        grid.setCell(QsoColumn::Time, row, switches.clockTime);
    } else if (row > 0 && IsBlank(grid.cell(QsoColumn::Time, row))) {
        grid.setCell(QsoColumn::Time, row, grid.cell(QsoColumn::Time, row - 1));
    }
}

}  // namespace

void GridEnterKey(GridStore& grid, const AutoFillSwitches& switches) {
    const int column = grid.column();
    const int row = grid.row();
    if (column == QsoColumn::ReceivedMessage) {
        AdvanceRow(grid, switches);
        return;
    }
    if (!switches.autoUpdate) {
        grid.setCursor(column + 1, row);
        return;
    }

    int next = column + 1;
    switch (column) {
        case QsoColumn::Frequency:
            if (IsBlank(grid.cell(column, row))) {
                grid.setCell(column, row, BandDefaultFrequency(switches.band80));
            }
            break;
        case QsoColumn::Time:
            FillTime(grid, row, switches);
            if (switches.fastLogging) {
                FillSentExchange(grid, row, switches);
                next = QsoColumn::Call;
            }
            break;
        case QsoColumn::RstSent:
            if (switches.fastLogging) {
                FillSentExchange(grid, row, switches);
                next = QsoColumn::Call;
            } else {
                grid.setCell(column, row, switches.defaultRst);
            }
            break;
        case QsoColumn::SentNumber:
            NumberFromRowAbove(grid, row);
            break;
        case QsoColumn::SentMessage:
            grid.setCell(column, row, OwnRegionCode(switches.regionBoxText));
            break;
        case QsoColumn::RstReceived:
            grid.setCell(column, row, switches.defaultRst);
            break;
        case QsoColumn::ReceivedNumber:
            if (IsBlank(grid.cell(column, row))) {
                return;  // nothing received yet: stay for the number
            }
            grid.setCell(column, row, NormaliseReceivedNumber(grid.cell(column, row)));
            break;
        default:  // the call: nothing to fill
            break;
    }
    grid.setCursor(next, row);
}

std::string NormaliseReceivedNumber(std::string_view text) {
    return ThreeCharacterNumber(Trim(text));
}

}  // namespace lumivex
