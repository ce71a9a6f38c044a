// The number by which the log names a QSO row: the "#" column, the log check, the dupe
// messages and the tooltips all count the first row as QSO 1.
#pragma once

namespace lumivex {

inline int QsoNumberOfRow(int row) {
    return row + 1;
}

}  // namespace lumivex
