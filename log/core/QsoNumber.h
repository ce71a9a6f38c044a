// The number by which the log names a QSO row.
#pragma once

namespace lumivex {

// The number the "#" column shows for `row` once the Cabrillo log has been built: the builder
// writes each written row's own index there, so the first row is QSO 0.
inline int QsoNumberOfRow(int row) {
    return row;
}

}  // namespace lumivex
