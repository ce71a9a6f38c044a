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

// The value of the first line whose tag, after blanks, is `tag` in any case ("category-power:").
std::optional<std::string> AnyCaseTagValue(const std::vector<std::string>& lines,
                                           std::string_view tag) {
    for (const std::string& line : lines) {
        std::size_t start = 0;
        while (start < line.size() && IsBlankChar(line[start])) {
            ++start;
        }
        if (line.size() - start >= tag.size() &&
            std::equal(tag.begin(), tag.end(), line.begin() + static_cast<std::ptrdiff_t>(start),
                       [](char t, char c) { return UpperCaseChar(c) == t; })) {
            return TagValue(line);
        }
    }
    return std::nullopt;
}

// The blank-separated words of a value, in capitals.
std::vector<std::string> UpperCaseWords(std::string_view value) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && IsBlankChar(value[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < value.size() && !IsBlankChar(value[at])) {
            ++at;
        }
        if (at > start) {
            words.push_back(UpperCase(value.substr(start, at - start)));
        }
    }
    return words;
}

// The category item that the operator and power words name: "MULTI-OP HIGH" for any multi-
// operator category; a single operator (SINGLE-OP, or CHECKLOG, which is sent by one) by the
// power word, unchanged for an unknown power; unchanged when no word names an operator category.
std::optional<int> CategoryOfWords(const std::vector<std::string>& operatorWords,
                                   const std::vector<std::string>& powerWords) {
    constexpr int kMultiOpHigh = 4;
    bool single = false;
    for (const std::string& word : operatorWords) {
        if (word.starts_with("MULTI")) {
            return kMultiOpHigh;
        }
        single = single || word.starts_with("SINGLE-OP") || word == "CHECKLOG";
    }
    if (!single) {
        return std::nullopt;
    }
    static const std::array<std::string_view, 4> kPowers = {"HIGH", "LOW", "QRP", "NOVICE-TECH"};
    for (const std::string& word : powerWords) {
        for (std::size_t item = 0; item < kPowers.size(); ++item) {
            if (word == kPowers[item]) {
                return static_cast<int>(item);
            }
        }
    }
    return std::nullopt;
}

// From the CATEGORY-OPERATOR: and CATEGORY-POWER: lines, in any case; without an operator
// line, from the one CATEGORY: line of a Cabrillo 2 log ("CATEGORY: SINGLE-OP ALL LOW"), which
// holds both words.
std::optional<int> CategoryItem(const std::vector<std::string>& lines) {
    if (const auto operatorValue = AnyCaseTagValue(lines, "CATEGORY-OPERATOR:")) {
        const auto power = AnyCaseTagValue(lines, "CATEGORY-POWER:");
        return CategoryOfWords(UpperCaseWords(*operatorValue), UpperCaseWords(power.value_or("")));
    }
    if (const auto category = AnyCaseTagValue(lines, "CATEGORY:")) {
        const std::vector<std::string> words = UpperCaseWords(*category);
        return CategoryOfWords(words, words);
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
            qsoBytes += std::min(line.size(), kLongestQsoLine);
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
        log.otherLayoutLines += parsed.reading == QsoReading::OtherLayout ? 1 : 0;
        log.cutLines += parsed.cut ? 1 : 0;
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
    // A QSO line with nothing after its tag gives an empty row and the reading goes on. Lines
    // of the writer's layout go into the store as views into the line, without a copy.
    while (const std::optional<std::size_t> next = search.FindNextTagLine(kQsoTag)) {
        const std::string& line = lines[*next];
        if (const std::optional<QsoValues> values = WriterLayoutKeepingHints(line, hints)) {
            QsoRows::Row cells;
            for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
                if (const int column = kGridColumnOfField[field]; column > 0) {
                    cells[static_cast<std::size_t>(column)] = (*values)[field];
                }
            }
            log.rows.cells.setRow(row++, cells);
            continue;
        }
        keep(ParseQsoLine(line, hints));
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
    log.categoryItem = CategoryItem(lines);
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
    if (old.storedRows() == 0) {
        // Nothing to keep (the load of a start or of File > Open): the loaded store is copied
        // whole into the room set aside, its "#" column empty as the reader leaves it.
        merged = rows.cells;
        log.replaceRows(std::move(merged), log.rowCount() + rows.count);
        return;
    }
    for (int row = 0; row < stored; ++row) {
        QsoRows::Row cells = row < rows.count ? rows.cells.row(row) : old.row(row);
        cells[0] = old.cell(0, row);
        merged.setRow(row, cells);
    }
    log.replaceRows(std::move(merged), log.rowCount() + rows.count);
}

}  // namespace lumivex
