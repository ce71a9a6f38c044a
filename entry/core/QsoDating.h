// The date a QSO takes when it is typed, in the grid's Enter walk or the logging window.
//
// A log is typed in time order, so a QSO whose time is earlier than the time of the QSO before it
// by more than half a day (2359, then 0002) was made after midnight: it takes the next day as its
// own date. Every QSO typed after it follows the date of the QSO before it, so the roll-over
// carries on until the operator changes a date. A QSO earlier by less than that (a paper log
// typed out of order) keeps the date; the check tells of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "log/core/LogDocument.h"

namespace lumivex {

struct TypedDate {
    std::string date;         // "YYYY-MM-DD", or the text of the date followed
    bool rolledOver = false;  // the day after the date of the QSO before it

    friend bool operator==(const TypedDate&, const TypedDate&) = default;
};

// The date of the QSO typed into `row`, from the QSO before it (the nearest written row above):
// its date (QsoDate), or the next day past midnight. Nothing when no QSO stands above: the QSO
// takes the log's date. A date that is no calendar date is followed as it stands, without a
// roll-over.
std::optional<TypedDate> TypedQsoDate(const LogDocument& log, int row);

// What the status bar tells once when a QSO moves the date on, e.g. "QSO 31: the date moves on
// to 2026-12-13".
std::string DateRollNotice(int row, std::string_view date);

// The date in a date shortcut typed into a QSO's date cell: "20261213" or "261213" give
// "2026-12-13" (ExpandedDateShortcut); any other text stays as it is.
std::string TypedDateCell(std::string_view text);

}  // namespace lumivex
