/*
 * Works out the date a newly typed QSO takes. TypedQsoDate walks up past unwritten rows to the
 * nearest written one, takes its date, and moves it one day on when the time crosses midnight.
 * DateRollNotice words the status message for that roll-over, and TypedDateCell expands a typed
 * date shortcut.
 */
#include "entry/core/QsoDating.h"

#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "log/core/QsoTimes.h"
#include "platform/core/DateMask.h"
#include "platform/core/Text.h"

namespace lumivex {

std::optional<TypedDate> TypedQsoDate(const LogDocument& log, int row) {
    int above = row - 1;
    while (above >= 0 && !IsWrittenRow(log, above)) {
        --above;
    }
    if (above < 0) {
        return std::nullopt;
    }
    const QsoRows& rows = log.rows();
    TypedDate typed{std::string(TrimmedView(QsoDate(log.station(), rows, above))), false};
    const std::optional<int> minute = MinuteOfTime(rows.cell(QsoColumn::Time, row));
    const std::optional<int> aboveMinute = MinuteOfTime(rows.cell(QsoColumn::Time, above));
    const std::optional<std::int64_t> day = DayOfDate(typed.date);
    // All three parses must succeed; a time or date that does not parse keeps the date above
    // unchanged, with rolledOver false.
    if (minute && aboveMinute && day && PastMidnight(*aboveMinute, *minute)) {
        typed.date = DashedDate(*day + 1);
        typed.rolledOver = true;
    }
    return typed;
}

std::string DateRollNotice(int row, std::string_view date) {
    return "QSO " + std::to_string(QsoNumberOfRow(row)) + ": the date moves on to " +
           std::string(date);
}

std::string TypedDateCell(std::string_view text) {
    if (std::optional<std::string> date = ExpandedDateShortcut(text)) {
        return *std::move(date);
    }
    return std::string(text);
}

}  // namespace lumivex
