// Enter in the QSO grid: fills the predictable cells of the current row and walks the cursor on.
//
// The window's key-down handler calls GridEnterKey for Enter (with or without Shift or Ctrl)
// before the grid acts on the key, and LowerNonEnterKey (platform/core/VirtualKeys.h) for every
// other key. The grid's own
// Enter handling follows: where the cursor moved, the editor opens on the new cell.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/GridStore.h"

namespace lumivex {

// The window's switches and texts that the walk reads, taken afresh on every key.
struct AutoFillSwitches {
    bool autoUpdate = false;   // "AutoUpdate": fill cells at all
    bool fastLogging = false;  // "FastLogging": fill the whole sent exchange and jump to the call
    bool realtime = false;     // real-time mode: the time comes from clockTime
    bool band80 = true;        // the 80 m button is down (else 40 m)
    std::string defaultRst = "599";
    std::string regionBoxText;  // the own-region box; its first two characters are written
    std::string clockTime;      // HHMM of the last clock tick, empty before the first
};

// Enter in the grid's current cell. Writes cells of the current row, adds a row at the end of
// the grid and pre-sets the next row's frequency when that is blank, as the column asks, and
// moves the cursor. A next row that holds a frequency keeps it, and nothing is converted then.
// A cell text that is not a whole number throws ConversionError; what was written before stays
// and the cursor stays where it was at that moment (for the row advance: column 9 of the new
// row).
void GridEnterKey(GridStore& grid, const AutoFillSwitches& switches);

// The received number trimmed and fitted to three characters: "5" gives "005", "1234" gives
// "234". Letters are kept as they stand ("A5" gives "0A5").
std::string NormaliseReceivedNumber(std::string_view text);

}  // namespace lumivex
