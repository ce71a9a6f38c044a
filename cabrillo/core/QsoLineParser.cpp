#include "cabrillo/core/QsoLineParser.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cabrillo/core/QsoLayout.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

// The text after the tag. The tag search hands in lines that start with it (after blanks); any
// other line gives the text after its first colon.
std::string_view TextAfterTag(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && IsBlankChar(line[start])) {
        ++start;
    }
    if (line.substr(start).starts_with(kQsoTag)) {
        return line.substr(start + kQsoTag.size());
    }
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
}

// Trim without a copy: the writer's layout is tried on every QSO line of a load.
std::string_view TrimmedView(std::string_view text) {
    while (!text.empty() && IsBlankChar(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankChar(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

ParsedQso FromFields(QsoReading reading, const QsoValues& fields) {
    ParsedQso qso;
    qso.reading = reading;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        if (const int column = kGridColumnOfField[field]; column > 0) {
            qso.cells[static_cast<std::size_t>(column - 1)] = fields[field];
        }
    }
    qso.date = fields[kDateField];
    qso.mode = fields[kModeField];
    return qso;
}

// The writer's text after the tag, read with characters past its end as blanks, so that a line
// whose trailing blanks were lost in an editor still walks to its twelfth field.
class PaddedText {
  public:
    explicit PaddedText(std::string_view text) : text_(text) {}

    bool blankAt(std::size_t at) const { return at >= text_.size() || text_[at] == ' '; }
    bool blanksAt(std::size_t at, std::size_t count) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (!blankAt(at + i)) {
                return false;
            }
        }
        return true;
    }
    bool blanksFrom(std::size_t at) const {
        return at >= text_.size() || blanksAt(at, text_.size() - at);
    }
    bool textAt(std::size_t at, std::string_view value) const {
        return value.empty() || (at <= text_.size() && text_.substr(at, value.size()) == value);
    }
    std::string_view piece(std::size_t from, std::size_t to) const {
        from = std::min(from, text_.size());
        to = std::min(to, text_.size());
        return text_.substr(from, to - from);
    }

  private:
    std::string_view text_;
};

// True when the writer's format makes exactly this text of the values, trailing blanks aside.
bool FormatsBackTo(const QsoValues& values, const PaddedText& text) {
    std::size_t at = 0;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        const std::string_view value = values[field];
        const std::size_t padding = value.size() < width ? width - value.size() : 0;
        if (!text.blankAt(at)) {
            return false;
        }
        ++at;
        if (!leftAligned && !text.blanksAt(at, padding)) {
            return false;
        }
        at += leftAligned ? 0 : padding;
        if (!text.textAt(at, value)) {
            return false;
        }
        at += value.size();
        if (leftAligned && !text.blanksAt(at, padding)) {
            return false;
        }
        at += leftAligned ? padding : 0;
    }
    return text.blanksFrom(at);
}

std::optional<ParsedQso> ReadWriterLayout(std::string_view afterTag) {
    const PaddedText text(afterTag);
    QsoValues values;
    std::size_t at = 0;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        if (!text.blankAt(at)) {
            return std::nullopt;
        }
        const std::size_t start = at + 1;
        at = start + kQsoFieldFormats[field].width;
        // Only a value as long as the width or longer fills the width's last character, so only
        // then can the field run on. Without this check "QSO: 3510 CW ..." of another program
        // would read "3510 CW" as a frequency and still format back to the same line.
        if (!text.blankAt(at - 1)) {
            while (!text.blankAt(at)) {
                ++at;
            }
        }
        values[field] = TrimmedView(text.piece(start, at));
    }
    if (!FormatsBackTo(values, text)) {
        return std::nullopt;
    }
    return FromFields(QsoReading::WriterLayout, values);
}

std::optional<ParsedQso> ReadTokens(std::string_view afterTag) {
    QsoValues tokens;
    std::size_t count = 0;
    std::size_t at = 0;
    while (true) {
        while (at < afterTag.size() && IsBlankChar(afterTag[at])) {
            ++at;
        }
        if (at == afterTag.size()) {
            break;
        }
        const std::size_t start = at;
        while (at < afterTag.size() && !IsBlankChar(afterTag[at])) {
            ++at;
        }
        if (count == kQsoFieldCount) {
            return std::nullopt;
        }
        tokens[count++] = afterTag.substr(start, at - start);
    }
    if (count != kQsoFieldCount) {
        return std::nullopt;
    }
    return FromFields(QsoReading::Tokens, tokens);
}

// Positions (from 1) and lengths of the nine cells in the trimmed text after the tag.
struct FixedPiece {
    std::size_t first;
    std::size_t length;
};
constexpr std::array<FixedPiece, 9> kFixedPieces = {
    {{1, 4}, {20, 4}, {38, 3}, {43, 4}, {50, 2}, {53, 10}, {66, 4}, {71, 4}, {78, 2}}};
constexpr FixedPiece kFixedRegion = {50, 2};

std::string_view FixedText(std::string_view content, FixedPiece piece) {
    if (piece.first > content.size()) {
        return {};
    }
    return content.substr(piece.first - 1, piece.length);
}

ParsedQso ReadFixedColumns(std::string_view content) {
    ParsedQso qso;
    qso.reading = QsoReading::FixedColumns;
    for (std::size_t cell = 0; cell < kFixedPieces.size(); ++cell) {
        qso.cells[cell] = Trim(FixedText(content, kFixedPieces[cell]));
    }
    return qso;
}

}  // namespace

void PrintTo(QsoReading reading, std::ostream* out) {
    static const char* const kNames[] = {"Empty", "WriterLayout", "Tokens", "FixedColumns"};
    *out << kNames[static_cast<int>(reading)];
}

void PrintTo(const ParsedQso& qso, std::ostream* out) {
    PrintTo(qso.reading, out);
    *out << " {";
    for (std::size_t cell = 0; cell < qso.cells.size(); ++cell) {
        *out << (cell == 0 ? "\"" : ", \"") << qso.cells[cell] << '"';
    }
    *out << "} date \"" << qso.date << "\" mode \"" << qso.mode << '"';
}

ParsedQso ParseQsoLine(std::string_view line) {
    const std::string_view afterTag = TextAfterTag(line);
    if (IsBlank(afterTag)) {
        return {};
    }
    if (auto qso = ReadWriterLayout(afterTag)) {
        return *std::move(qso);
    }
    if (auto qso = ReadTokens(afterTag)) {
        return *std::move(qso);
    }
    return ReadFixedColumns(Trim(afterTag));
}

std::string SentRegionOfQsoLine(std::string_view firstQsoLine) {
    const ParsedQso qso = ParseQsoLine(firstQsoLine);
    if (qso.reading == QsoReading::WriterLayout || qso.reading == QsoReading::Tokens) {
        const std::size_t sentMessageCell = kGridColumnOfField[kSentMessageField] - 1;
        return RightChars(AlignRight(qso.cells[sentMessageCell], 2), 2);
    }
    return std::string(FixedText(Trim(TextAfterTag(firstQsoLine)), kFixedRegion));
}

}  // namespace lumivex
