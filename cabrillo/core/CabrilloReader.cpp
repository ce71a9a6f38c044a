#include "cabrillo/core/CabrilloReader.h"

#include <algorithm>

#include "app/core/StationLists.h"
#include "app/core/StationRules.h"
#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/TagSearch.h"

namespace lumivex {

namespace {

// The contest list's items of the two recognised contests.
constexpr int kViitostenCwItem = 3;
constexpr int kViitostenSsbItem = 4;

RecognisedContest RecogniseContest(const std::string& contest) {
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
    const std::string power = search.FindTag("CATEGORY-POWER:");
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

void ReadQsos(const std::vector<std::string>& lines, TagSearch& search, LoadedLog& log) {
    const std::optional<std::size_t> first = search.FindTagLine(kQsoTag);
    const std::string_view firstLine = first ? std::string_view(lines[*first]) : std::string_view();

    log.regionCode = SentRegionOfQsoLine(firstLine);

    std::size_t qsoLines = 0;
    for (const std::string& line : lines) {
        qsoLines += HoldsTag(line, kQsoTag) ? 1 : 0;
    }
    log.rows.reserve(std::max<std::size_t>(qsoLines, 1));
    log.qsoLines = qsoLines;

    ParsedQso qso = ParseQsoLine(firstLine);
    if (qso.reading == QsoReading::WriterLayout || qso.reading == QsoReading::Tokens) {
        log.date = qso.date;
        if (qso.mode == "CW" || qso.mode == "PH") {
            log.mode = qso.mode;
        }
    }
    log.fixedColumnLines += qso.reading == QsoReading::FixedColumns ? 1 : 0;
    log.rows.push_back(std::move(qso.cells));
    // A QSO line with nothing after its tag gives an empty row and the reading goes on.
    while (const std::optional<std::size_t> next = search.FindNextTagLine(kQsoTag)) {
        ParsedQso row = ParseQsoLine(lines[*next]);
        log.fixedColumnLines += row.reading == QsoReading::FixedColumns ? 1 : 0;
        log.rows.push_back(std::move(row.cells));
    }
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

void WriteLoadedRows(GridStore& grid, const std::vector<QsoCells>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t cell = 0; cell < rows[row].size(); ++cell) {
            grid.setCell(static_cast<int>(cell) + 1, static_cast<int>(row), rows[row][cell]);
        }
    }
    grid.setRowCount(grid.rowCount() + static_cast<int>(rows.size()));
}

}  // namespace lumivex
