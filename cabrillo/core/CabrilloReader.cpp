#include "cabrillo/core/CabrilloReader.h"

#include <algorithm>

#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/StationLists.h"
#include "log/core/StationRules.h"
#include "platform/core/DateMask.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

// The contest list's items of the two recognised contests.
constexpr int kViitostenCwItem = 3;
constexpr int kViitostenSsbItem = 4;

// Values come back with their blanks; blanks that another program put around the name do not
// hide the contest.
RecognisedContest RecogniseContest(const std::string& value) {
    const std::string contest = Trim(value);
    if (contest == ContestItems()[kViitostenCwItem]) {
        return RecognisedContest::ViitostenCw;
    }
    if (contest == ContestItems()[kViitostenSsbItem]) {
        return RecognisedContest::ViitostenSsb;
    }
    return RecognisedContest::None;
}

std::optional<int> CategoryItem(TagSearch& search) {
    constexpr int kMultiOpHigh = 4;
    if (search.FindTag("CATEGORY-OPERATOR:").find("SINGLE-OP") == std::string::npos) {
        return kMultiOpHigh;
    }
    static const std::array<std::string_view, 4> kPowers = {"HIGH", "LOW", "QRP", "NOVICE-TECH"};
    const std::string power = Trim(search.FindTag("CATEGORY-POWER:"));
    for (std::size_t item = 0; item < kPowers.size(); ++item) {
        if (power == kPowers[item]) {
            return static_cast<int>(item);
        }
    }
    return std::nullopt;
}

template <std::size_t N>
void ReadRepeatedTag(TagSearch& search, std::string_view tag, std::array<std::string, N>& out) {
    out[0] = search.FindTag(tag);
    for (std::size_t i = 1; i < N; ++i) {
        out[i] = search.FindNextTag(tag);
    }
}

// The date field is right-aligned, so a date with missing year digits (" 017-09-23") loses its
// leading blanks to the padding; they are put back where that gives the date field's own shape.
std::string DateFieldText(const std::string& date) {
    std::string padded = AlignRight(date, kDateMaskLength);
    return HasMaskShape(padded) ? padded : date;
}

void ReadQsos(const std::vector<std::string>& lines, TagSearch& search, LoadedLog& log) {
    const std::optional<std::size_t> firstIndex = search.FindTagLine(kQsoTag);
    const std::string_view firstLine =
        firstIndex ? std::string_view(lines[*firstIndex]) : std::string_view();

    // Every QSO line carries the header's callsign, and the first line's mode and date.
    QsoHints hints;
    hints.ownCall = log.callsign;
    log.regionCode = SentRegionOfQsoLine(firstLine, hints);

    std::size_t qsoLines = 0;
    std::size_t qsoBytes = 0;
    for (const std::string& line : lines) {
        if (HoldsTag(line, kQsoTag)) {
            ++qsoLines;
            qsoBytes += line.size();
        }
    }
    log.rows.cells.reserve(qsoLines, qsoBytes);
    log.qsoLines = qsoLines;

    const ParsedQso first = ParseQsoLine(firstLine, hints);
    if (first.reading != QsoReading::Empty && first.reading != QsoReading::FixedColumns) {
        log.date = DateFieldText(first.date);
        if (first.mode == "CW" || first.mode == "PH") {
            log.mode = first.mode;
        }
        hints.mode = first.mode;
        hints.date = first.date;
    }
    // The rows go straight into the compact store: a million QSOs never stand as strings.
    int row = 0;
    const auto keep = [&log, &row, &hints](const ParsedQso& parsed) {
        log.fixedColumnLines += parsed.reading == QsoReading::FixedColumns ? 1 : 0;
        QsoRows::Row cells;
        for (std::size_t cell = 0; cell < parsed.cells.size(); ++cell) {
            cells[cell + 1] = parsed.cells[cell];
        }
        // A QSO keeps a date that differs from the first line's, the log's date.
        if (hints.date && !parsed.date.empty() && parsed.date != *hints.date) {
            cells[QsoColumn::Date] = parsed.date;
        }
        log.rows.cells.setRow(row++, cells);
    };
    keep(first);
    // A QSO line with nothing after its tag gives an empty row and the reading goes on.
    while (const std::optional<std::size_t> next = search.FindNextTagLine(kQsoTag)) {
        keep(ParseQsoLine(lines[*next], hints));
    }
    log.rows.count = row;
}

}  // namespace

std::optional<ContestPreset> PresetOf(RecognisedContest contest) {
    int item = 0;
    switch (contest) {
        case RecognisedContest::ViitostenCw:
            item = kViitostenCwItem;
            break;
        case RecognisedContest::ViitostenSsb:
            item = kViitostenSsbItem;
            break;
        case RecognisedContest::None:
            return std::nullopt;
    }
    // The same mode and report that choosing the item in the contest box gives.
    std::string mode = ModeOfContest(item).value();
    std::string rst = DefaultRstForMode(mode);
    return ContestPreset{item, std::move(mode), std::move(rst)};
}

LoadedLog ReadCabrilloLog(const std::vector<std::string>& lines) {
    TagSearch search(lines);
    LoadedLog log;
    log.contest = search.FindTag("CONTEST:");
    log.recognisedContest = RecogniseContest(log.contest);
    log.callsign = search.FindTag("CALLSIGN:");
    log.operators = search.FindTag("OPERATORS:");
    log.categoryItem = CategoryItem(search);
    log.name = search.FindTag("NAME:");
    ReadRepeatedTag(search, "ADDRESS:", log.address);
    log.email = search.FindTag("EMAIL:");
    ReadRepeatedTag(search, "SOAPBOX:", log.soapbox);
    ReadQsos(lines, search, log);
    return log;
}

RegionSelection MatchRegionItem(std::string_view code, std::span<const std::string> items) {
    if (code.empty()) {
        return {RegionAction::Clear, -1};
    }
    for (std::size_t item = 0; item < items.size(); ++item) {
        if (OwnRegionCode(items[item]) == code) {
            return {RegionAction::Select, static_cast<int>(item)};
        }
    }
    return {RegionAction::Unchanged, -1};
}

void WriteLoadedRows(LogDocument& log, const LoadedRows& rows) {
    // One new store in a single pass: the loaded cells with the "#" column of the rows they
    // cover, then the rows below as they were.
    const QsoRows& old = log.rows();
    const int stored = std::max(old.storedRows(), rows.count);
    QsoRows merged;
    // Room for the log to grow: the first QSO typed after a load does not move the whole store.
    // Room not written takes no memory.
    const std::size_t bytes = rows.cells.bytesHeld() + old.bytesHeld();
    merged.reserve(static_cast<std::size_t>(stored) * 3 / 2 + 64, bytes + bytes / 2);
    for (int row = 0; row < stored; ++row) {
        QsoRows::Row cells = row < rows.count ? rows.cells.row(row) : old.row(row);
        cells[0] = old.cell(0, row);
        merged.setRow(row, cells);
    }
    log.replaceRows(std::move(merged), log.rowCount() + rows.count);
}

}  // namespace lumivex
