#include "cabrillo/core/CabrilloReader.h"

#include <algorithm>
#include <future>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/StationLists.h"
#include "log/core/StationRules.h"
#include "platform/core/DateMask.h"
#include "platform/core/Progress.h"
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

// A log of this many bytes or more (about 3,000 QSO lines), or of this many lines when each is
// a string of its own, is read in two halves side by side when the machine has a second core.
// A second thread costs about as much as reading a thousand lines.
constexpr std::size_t kHalvesFromBytes = std::size_t{256} << 10;
constexpr std::size_t kHalvesFromLines = 3000;

// What one pass over the lines finds: the first lines of the header's tags, the QSO lines and
// where they begin. A line holds at most one tag, the text up to its first colon after blanks.
template <typename Lines>
struct FoundLines {
    using Iterator = typename Lines::const_iterator;

    std::optional<std::string_view> contest;
    std::optional<std::string_view> callsign;
    std::optional<std::string_view> operators;
    std::optional<std::string_view> name;
    std::optional<std::string_view> email;
    std::array<std::optional<std::string_view>, 3> address;
    std::array<std::optional<std::string_view>, 4> soapbox;
    // Their tags in any case ("category-power:").
    std::optional<std::string_view> categoryOperator;
    std::optional<std::string_view> categoryPower;
    std::optional<std::string_view> category;
    Iterator firstQso;
    bool startOfLog = false;
    std::size_t qsoLines = 0;
    std::size_t qsoBytes = 0;
    // Where a large log was cut into halves found side by side, and the QSO lines and their
    // bytes before the cut; the end of the lines when it was found whole.
    Iterator middle;
    std::size_t headQsoLines = 0;
    std::size_t headQsoBytes = 0;

    // What the lines after `tail`'s cut found, after what the lines before it found: the
    // first line of a tag is the first of the whole log.
    void join(const FoundLines& tail) {
        using Slot = std::optional<std::string_view>;
        for (const auto& [slot, other] : std::initializer_list<std::pair<Slot*, const Slot*>>{
                 {&contest, &tail.contest},
                 {&callsign, &tail.callsign},
                 {&operators, &tail.operators},
                 {&name, &tail.name},
                 {&email, &tail.email},
                 {&categoryOperator, &tail.categoryOperator},
                 {&categoryPower, &tail.categoryPower},
                 {&category, &tail.category}}) {
            if (!*slot) {
                *slot = *other;
            }
        }
        JoinSlots(address, tail.address);
        JoinSlots(soapbox, tail.soapbox);
        startOfLog = startOfLog || tail.startOfLog;
        if (qsoLines == 0) {
            firstQso = tail.firstQso;
        }
        qsoLines += tail.qsoLines;
        qsoBytes += tail.qsoBytes;
    }

  private:
    // The slots are filled from the first, so the tail's follow the last one filled here.
    template <std::size_t N>
    static void JoinSlots(std::array<std::optional<std::string_view>, N>& slots,
                          const std::array<std::optional<std::string_view>, N>& tail) {
        auto free = std::find(slots.begin(), slots.end(), std::nullopt);
        for (auto at = tail.begin(); at != tail.end() && *at && free != slots.end(); ++at) {
            *free++ = *at;
        }
    }
};

// Where a large log is cut into halves: the first line in the second half of its bytes (or
// lines); the end for a log too small to be worth a second thread.
LogLines::Iterator MiddleLine(const LogLines& lines) {
    return lines.bytes() >= kHalvesFromBytes ? lines.lineAtOrAfter(lines.bytes() / 2) : lines.end();
}

std::vector<std::string>::const_iterator MiddleLine(const std::vector<std::string>& lines) {
    return lines.size() >= kHalvesFromLines
               ? lines.begin() + static_cast<std::ptrdiff_t>(lines.size() / 2)
               : lines.end();
}

// True when `text` starts with `tag`, a tag in capitals, in any case.
bool StartsWithAnyCase(std::string_view text, std::string_view tag) {
    return text.size() >= tag.size() &&
           std::equal(tag.begin(), tag.end(), text.begin(),
                      [](char t, char c) { return UpperCaseChar(c) == t; });
}

template <typename Lines>
void FindLinesIn(FoundLines<Lines>& found, typename Lines::const_iterator from,
                 typename Lines::const_iterator to) {
    const auto first = [](std::optional<std::string_view>& slot, std::string_view line) {
        if (!slot) {
            slot = line;
        }
    };
    const auto next = [](auto& slots, std::string_view line) {
        for (auto& slot : slots) {
            if (!slot) {
                slot = line;
                return;
            }
        }
    };
    for (auto at = from; at != to; ++at) {
        const std::string_view line = *at;
        std::size_t start = 0;
        while (start < line.size() && IsBlankChar(line[start])) {
            ++start;
        }
        const std::string_view text = line.substr(start);
        if (text.empty()) {
            continue;
        }
        switch (text.front()) {
            case 'Q':
                if (text.starts_with(kQsoTag)) {
                    if (found.qsoLines == 0) {
                        found.firstQso = at;
                    }
                    ++found.qsoLines;
                    found.qsoBytes += std::min(line.size(), kLongestQsoLine);
                }
                continue;
            case 'A':
                if (text.starts_with("ADDRESS:")) {
                    next(found.address, line);
                }
                continue;
            case 'E':
                if (text.starts_with("EMAIL:")) {
                    first(found.email, line);
                }
                continue;
            case 'N':
                if (text.starts_with("NAME:")) {
                    first(found.name, line);
                }
                continue;
            case 'O':
                if (text.starts_with("OPERATORS:")) {
                    first(found.operators, line);
                }
                continue;
            case 'S':
                if (text.starts_with("SOAPBOX:")) {
                    next(found.soapbox, line);
                } else if (text.starts_with("START-OF-LOG:")) {
                    found.startOfLog = true;
                }
                continue;
            case 'C':
                if (text.starts_with("CONTEST:")) {
                    first(found.contest, line);
                } else if (text.starts_with("CALLSIGN:")) {
                    first(found.callsign, line);
                }
                break;
            case 'c':
                break;
            default:
                continue;
        }
        if (StartsWithAnyCase(text, "CATEGORY-OPERATOR:")) {
            first(found.categoryOperator, line);
        } else if (StartsWithAnyCase(text, "CATEGORY-POWER:")) {
            first(found.categoryPower, line);
        } else if (StartsWithAnyCase(text, "CATEGORY:")) {
            first(found.category, line);
        }
    }
}

// The pass over a large log goes over its two halves side by side.
template <typename Lines>
FoundLines<Lines> FindLines(const Lines& lines) {
    FoundLines<Lines> found;
    found.firstQso = lines.end();
    found.middle = lines.end();
    const auto middle = MiddleLine(lines);
    if (middle == lines.end() || std::thread::hardware_concurrency() < 2) {
        FindLinesIn(found, lines.begin(), lines.end());
        return found;
    }
    FoundLines<Lines> tail;
    tail.firstQso = lines.end();
    std::future<void> finding;
    try {
        finding = std::async(std::launch::async, [&] { FindLinesIn(tail, middle, lines.end()); });
    } catch (const std::system_error&) {
        // No thread to be had: the whole on this one.
        FindLinesIn(found, lines.begin(), lines.end());
        return found;
    }
    FindLinesIn(found, lines.begin(), middle);
    finding.get();
    found.middle = middle;
    found.headQsoLines = found.qsoLines;
    found.headQsoBytes = found.qsoBytes;
    found.join(tail);
    return found;
}

std::string ValueOf(const std::optional<std::string_view>& line) {
    return line ? TagValue(*line) : std::string();
}

// From the CATEGORY-OPERATOR: and CATEGORY-POWER: lines, in any case; without an operator
// line, from the one CATEGORY: line of a Cabrillo 2 log ("CATEGORY: SINGLE-OP ALL LOW"), which
// holds both words.
template <typename Lines>
std::optional<int> CategoryItem(const FoundLines<Lines>& found) {
    if (found.categoryOperator) {
        return CategoryOfWords(UpperCaseWords(TagValue(*found.categoryOperator)),
                               UpperCaseWords(ValueOf(found.categoryPower)));
    }
    if (found.category) {
        const std::vector<std::string> words = UpperCaseWords(TagValue(*found.category));
        return CategoryOfWords(words, words);
    }
    return std::nullopt;
}

// The date field is right-aligned, so a date with missing year digits (" 017-09-23") loses its
// leading blanks to the padding; they are put back where that gives the date field's own shape.
std::string DateFieldText(const std::string& date) {
    std::string padded = AlignRight(date, kDateMaskLength);
    return HasMaskShape(padded) ? padded : date;
}

// The readings of a part of the QSO lines that the log reports.
struct QsoCounts {
    std::size_t fixedColumn = 0;
    std::size_t otherLayout = 0;
    std::size_t cut = 0;

    QsoCounts& operator+=(const QsoCounts& other) {
        fixedColumn += other.fixedColumn;
        otherLayout += other.otherLayout;
        cut += other.cut;
        return *this;
    }
};

// A parsed QSO line into the store as row `row`; a QSO keeps a date that differs from the first
// line's, the log's date.
void KeepQso(const ParsedQso& parsed, const QsoHints& hints, QsoRows& rows, int row,
             QsoCounts& counts) {
    counts.fixedColumn += parsed.reading == QsoReading::FixedColumns ? 1 : 0;
    counts.otherLayout += parsed.reading == QsoReading::OtherLayout ? 1 : 0;
    counts.cut += parsed.cut ? 1 : 0;
    QsoRows::Row cells;
    for (std::size_t cell = 0; cell < parsed.cells.size(); ++cell) {
        cells[cell + 1] = parsed.cells[cell];
    }
    if (hints.date && !parsed.date.empty() && parsed.date != *hints.date) {
        cells[QsoColumn::Date] = parsed.date;
    }
    rows.setNewRow(row, cells);
}

// The QSO lines from `from` up to `to` into the store from row `row` on; the row after the
// last. Progress is reported of the rows up to `lastRow`. A QSO line with nothing after its tag
// gives an empty row and the reading goes on. Lines of the writer's layout go into the store as
// views into the line, without a copy.
template <typename Iterator>
int ReadQsoPart(Iterator from, Iterator to, const QsoHints& hints, QsoRows& rows, int row,
                QsoCounts& counts, std::size_t lastRow) {
    for (auto at = from; at != to; ++at) {
        const std::string_view line = *at;
        if (!HoldsTag(line, kQsoTag)) {
            continue;
        }
        ReportProgressEvery(static_cast<std::size_t>(row), lastRow);
        if (const std::optional<QsoValues> values = WriterLayoutKeepingHints(line, hints)) {
            QsoRows::Row cells;
            for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
                if (const int column = kGridColumnOfField[field]; column > 0) {
                    cells[static_cast<std::size_t>(column)] = (*values)[field];
                }
            }
            rows.setNewRow(row++, cells);
            continue;
        }
        KeepQso(ParseQsoLine(line, hints), hints, rows, row++, counts);
    }
    return row;
}

// The QSO lines after the first into the store from row 1 on; the row after the last. A large
// log is read in the two halves it was found in, side by side: the second half goes into a
// store of its own, appended when both are read. Each line is read the same either way, so the
// rows are the same.
template <typename Lines>
int ReadQsoLines(const Lines& lines, const FoundLines<Lines>& found, const QsoHints& hints,
                 QsoRows& rows, QsoCounts& counts) {
    const auto begin = std::next(found.firstQso);
    if (found.middle == lines.end() || found.headQsoLines == 0 ||
        found.headQsoLines == found.qsoLines) {
        return ReadQsoPart(begin, lines.end(), hints, rows, 1, counts, found.qsoLines);
    }
    const auto middle = found.middle;
    const std::size_t middleRow = found.headQsoLines;
    QsoRows tail;
    QsoCounts tailCounts;
    int tailRows = 0;
    std::future<void> reading;
    try {
        reading = std::async(std::launch::async, [&] {
            tail.reserve(found.qsoLines - middleRow, found.qsoBytes - found.headQsoBytes);
            tailRows = ReadQsoPart(middle, lines.end(), hints, tail, 0, tailCounts,
                                   found.qsoLines - middleRow);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the whole on this one.
        return ReadQsoPart(begin, lines.end(), hints, rows, 1, counts, found.qsoLines);
    }
    // The halves go at the same pace, so the first half's progress is the whole reading's.
    const int headRows = ReadQsoPart(begin, middle, hints, rows, 1, counts, middleRow);
    reading.get();
    rows.appendRows(tail, headRows);
    counts += tailCounts;
    return headRows + tailRows;
}

// Whether a parsed QSO line tells the log's date: read by field, with a date.
bool TellsDate(const ParsedQso& qso) {
    return qso.reading != QsoReading::Empty && qso.reading != QsoReading::FixedColumns &&
           !qso.date.empty();
}

// The first QSO line that tells a date, parsed: the first line, or when that one is empty or
// has no date, the next that has one; the first line when none has.
template <typename Lines>
ParsedQso FirstDatedQso(const Lines& lines, const FoundLines<Lines>& found, const ParsedQso& first,
                        const QsoHints& hints) {
    if (TellsDate(first) || found.qsoLines < 2) {
        return first;
    }
    for (auto at = std::next(found.firstQso); at != lines.end(); ++at) {
        const std::string_view line = *at;
        if (!HoldsTag(line, kQsoTag)) {
            continue;
        }
        ParsedQso qso = ParseQsoLine(line, hints);
        if (TellsDate(qso)) {
            return qso;
        }
    }
    return first;
}

template <typename Lines>
void ReadQsos(const Lines& lines, const FoundLines<Lines>& found, LoadedLog& log) {
    const std::string_view firstLine =
        found.qsoLines > 0 ? std::string_view(*found.firstQso) : std::string_view();

    // Every QSO line carries the header's callsign, and the first line's mode and date.
    QsoHints hints;
    hints.ownCall = log.callsign;
    log.regionCode = SentRegionOfQsoLine(firstLine, hints);

    // Room for the log to grow once it is loaded: the first QSO typed after a load does not
    // move the whole store. Room not written takes no memory.
    log.rows.cells.reserve(found.qsoLines * 3 / 2 + 64, found.qsoBytes + found.qsoBytes / 2);
    log.qsoLines = found.qsoLines;

    const ParsedQso first = ParseQsoLine(firstLine, hints);
    // The log's date and mode are the first QSO line's; a first line that is empty or has no
    // date leaves them to the first line that has one, so that the QSOs keep their dates.
    const ParsedQso dated = FirstDatedQso(lines, found, first, hints);
    if (dated.reading != QsoReading::Empty && dated.reading != QsoReading::FixedColumns) {
        log.date = DateFieldText(dated.date);
        if (dated.mode == "CW" || dated.mode == "PH") {
            log.mode = dated.mode;
        }
        hints.mode = dated.mode;
        hints.date = dated.date;
    }
    // The rows go straight into the compact store: a million QSOs never stand as strings.
    QsoCounts counts;
    KeepQso(first, hints, log.rows.cells, 0, counts);
    int row = 1;
    if (found.qsoLines > 1) {
        row = ReadQsoLines(lines, found, hints, log.rows.cells, counts);
    }
    log.rows.count = row;
    log.fixedColumnLines = counts.fixedColumn;
    log.otherLayoutLines = counts.otherLayout;
    log.cutLines = counts.cut;
}

template <typename Lines>
LoadedLog ReadLines(const Lines& lines) {
    const FoundLines<Lines> found = FindLines(lines);
    LoadedLog log;
    log.contest = ValueOf(found.contest);
    log.recognisedContest = RecogniseContest(log.contest);
    log.callsign = ValueOf(found.callsign);
    log.operators = ValueOf(found.operators);
    log.categoryItem = CategoryItem(found);
    log.name = ValueOf(found.name);
    for (std::size_t i = 0; i < log.address.size(); ++i) {
        log.address[i] = ValueOf(found.address[i]);
    }
    log.email = ValueOf(found.email);
    log.startOfLog = found.startOfLog;
    for (std::size_t i = 0; i < log.soapbox.size(); ++i) {
        log.soapbox[i] = ValueOf(found.soapbox[i]);
    }
    ReadQsos(lines, found, log);
    return log;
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
    return ReadLines(lines);
}

LoadedLog ReadCabrilloLog(const LogLines& lines) {
    return ReadLines(lines);
}

LoadedLog ReadCabrilloLog(std::initializer_list<std::string> lines) {
    return ReadLines(std::vector<std::string>(lines));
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

void WriteLoadedRows(LogDocument& log, LoadedRows&& rows) {
    // The loaded store is taken as it is, and what the log held goes into it: the "#" cells of
    // the rows the load covers, and the rows below them whole. The start's load over its five
    // numbered rows writes five cells instead of copying the log.
    const QsoRows& old = log.rows();
    QsoRows merged = std::move(rows.cells);
    for (int row = 0; row < old.storedRows(); ++row) {
        if (row >= rows.count) {
            merged.setRow(row, old.row(row));
        } else if (const std::string_view number = old.cell(0, row); !number.empty()) {
            merged.setCell(0, row, number);
        }
    }
    log.replaceRows(std::move(merged), log.rowCount() + rows.count);
}

}  // namespace lumivex
