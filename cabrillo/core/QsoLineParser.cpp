#include "cabrillo/core/QsoLineParser.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "cabrillo/core/QsoLayout.h"
#include "platform/core/DateMask.h"
#include "platform/core/Text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    qso.ownCall = fields[kOwnCallField];
    return qso;
}

// The twelve values of a reading, viewing into it.
QsoValues ValuesOf(const ParsedQso& qso) {
    QsoValues values;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        if (const int column = kGridColumnOfField[field]; column > 0) {
            values[field] = qso.cells[static_cast<std::size_t>(column - 1)];
        }
    }
    values[kDateField] = qso.date;
    values[kModeField] = qso.mode;
    values[kOwnCallField] = qso.ownCall;
    return values;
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
    std::size_t size() const { return text_.size(); }
    bool textAt(std::size_t at, std::string_view value) const {
        return value.empty() || (at <= text_.size() && text_.substr(at, value.size()) == value);
    }
    // True when `value`, a view into this text, stands at `at` (the empty value anywhere).
    bool viewAt(std::size_t at, std::string_view value) const {
        return value.empty() || value.data() == text_.data() + at;
    }
    std::string_view piece(std::size_t from, std::size_t to) const {
        from = std::min(from, text_.size());
        to = std::min(to, text_.size());
        return text_.substr(from, to - from);
    }

  private:
    std::string_view text_;
};

// True when the writer's format makes exactly this text of the values, or this text and the
// blanks that it lost at its end.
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
    // Blanks that the line lost at its end read as there; blanks beyond the format's line do
    // not, as the line would not be written back the same.
    return at >= text.size();
}

// True when the writer's format of `value` in the field is exactly the piece of the text from
// `start` to `end`: the value with its padding blanks, or the value alone when it fills the
// width. `value` views into the piece.
bool FormatsPieceBackTo(std::string_view value, std::size_t field, std::size_t start,
                        std::size_t end, const PaddedText& text) {
    const auto [width, leftAligned] = kQsoFieldFormats[field];
    if (value.size() >= width) {
        return end - start == value.size() && text.viewAt(start, value);
    }
    if (end - start != width) {
        return false;
    }
    const std::size_t padding = width - value.size();
    if (leftAligned) {
        return text.viewAt(start, value) && text.blanksAt(start + value.size(), padding);
    }
    return text.blanksAt(start, padding) && text.viewAt(start + padding, value);
}

// The length of a line of the writer's layout after the tag when every value fits its width:
// each field after one blank.
constexpr std::size_t kWriterLineLength = [] {
    std::size_t length = 0;
    for (const QsoFieldFormat& format : kQsoFieldFormats) {
        length += 1 + format.width;
    }
    return length;
}();

// The places of the fields in such a line: where each value's width begins.
constexpr std::array<std::size_t, kQsoFieldCount> kFieldStarts = [] {
    std::array<std::size_t, kQsoFieldCount> starts{};
    std::size_t at = 0;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        starts[field] = at + 1;
        at += 1 + kQsoFieldFormats[field].width;
    }
    return starts;
}();

// How long a line may be for its characters to be looked at as bits.
constexpr std::size_t kMaskedLength = 128;

// One bit for each character of a line of the writer's layout, in two words.
struct LineBits {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    bool test(std::size_t at) const { return (((at < 64 ? low : high) >> (at & 63)) & 1) != 0; }
    bool none() const { return (low | high) == 0; }
    LineBits operator&(const LineBits& other) const { return {low & other.low, high & other.high}; }
    LineBits operator~() const { return {~low, ~high}; }
    bool operator==(const LineBits&) const = default;
    std::size_t lowest() const {
        return static_cast<std::size_t>(low != 0 ? std::countr_zero(low)
                                                 : 64 + std::countr_zero(high));
    }
    std::size_t highest() const {
        return static_cast<std::size_t>(high != 0 ? 127 - std::countl_zero(high)
                                                  : 63 - std::countl_zero(low));
    }
    // The bits from `from` up to `to`, 0 <= from <= to <= 128.
    LineBits within(std::size_t from, std::size_t to) const {
        return *this & Below(to) & ~Below(from);
    }
    static LineBits Below(std::size_t at) {
        constexpr std::uint64_t kAll = ~std::uint64_t{0};
        if (at < 64) {
            return {(std::uint64_t{1} << at) - 1, 0};
        }
        return {kAll, at == 128 ? kAll : (std::uint64_t{1} << (at - 64)) - 1};
    }
};
static_assert(kWriterLineLength <= kMaskedLength);

constexpr LineBits BitsFrom(std::size_t from, std::size_t count) {
    LineBits bits;
    for (std::size_t at = from; at < from + count; ++at) {
        (at < 64 ? bits.low : bits.high) |= std::uint64_t{1} << (at & 63);
    }
    return bits;
}

// The characters of each field's width, and the blanks that go before the fields.
constexpr std::array<LineBits, kQsoFieldCount> kFieldBits = [] {
    std::array<LineBits, kQsoFieldCount> bits{};
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        bits[field] = BitsFrom(kFieldStarts[field], kQsoFieldFormats[field].width);
    }
    return bits;
}();
constexpr LineBits kSeparatorBits = [] {
    LineBits bits;
    for (const std::size_t start : kFieldStarts) {
        const LineBits one = BitsFrom(start - 1, 1);
        bits.low |= one.low;
        bits.high |= one.high;
    }
    return bits;
}();

// Which characters of a line of kWriterLineLength are a space, and which are blank (code 32 or
// less, what trimming would take).
struct LineMasks {
    LineBits spaces;
    LineBits blanks;
};

void MarkChunk(LineBits& bits, std::size_t at, std::uint64_t chunk) {
    if (at < 64) {
        bits.low |= chunk << at;
        bits.high |= at == 0 ? 0 : chunk >> (64 - at);
    } else {
        bits.high |= chunk << (at - 64);
    }
}

LineMasks MasksOf(std::string_view text) {
    LineMasks masks;
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const auto spaceBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, space)));
        const auto blankBits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, space), chunk)));
        MarkChunk(masks.spaces, at, spaceBits);
        MarkChunk(masks.blanks, at, blankBits);
    }
#endif
    for (; at < text.size(); ++at) {
        MarkChunk(masks.spaces, at, text[at] == ' ' ? 1 : 0);
        MarkChunk(masks.blanks, at, IsBlankChar(text[at]) ? 1 : 0);
    }
    return masks;
}

// The value of one field of such a line, the spaces of its padding trimmed; false when its
// first or last character is blank.
template <std::size_t field>
bool FittingValue(std::string_view afterTag, const LineBits& blanks, const LineBits& filled,
                  std::string_view& value) {
    constexpr std::size_t start = kFieldStarts[field];
    constexpr std::size_t width = kQsoFieldFormats[field].width;
    const LineBits characters = filled & kFieldBits[field];
    if (characters.none()) {
        return true;
    }
    // Spaces are trimmed from the side the padding goes.
    std::size_t from = start;
    std::size_t last = start + width - 1;
    if constexpr (kQsoFieldFormats[field].leftAligned) {
        last = characters.highest();
    } else {
        from = characters.lowest();
    }
    if (blanks.test(from) || blanks.test(last)) {
        return false;
    }
    value = std::string_view(afterTag.data() + from, last + 1 - from);
    return true;
}

// The values of a line of the writer's layout whose values all fit their widths, as nearly every
// line the program wrote: the fields stand at fixed places, each its value and blanks. Nothing
// when the line is of any other shape, or its values begin or end with a character that trimming
// would take, which the walk below judges. The spaces of the line are found at once, and each
// value's ends from them.
std::optional<QsoValues> FittingWriterLayoutValues(std::string_view afterTag) {
    if (afterTag.size() != kWriterLineLength) {
        return std::nullopt;
    }
    const LineMasks masks = MasksOf(afterTag);
    if ((masks.spaces & kSeparatorBits) != kSeparatorBits) {
        return std::nullopt;
    }
    const LineBits filled = ~masks.spaces;
    QsoValues values;
    // Each field in code of its own, its place and width known while compiling.
    const bool fits = [&]<std::size_t... field>(std::index_sequence<field...>) {
        return (FittingValue<field>(afterTag, masks.blanks, filled, values[field]) && ...);
    }
    (std::make_index_sequence<kQsoFieldCount>());
    if (!fits) {
        return std::nullopt;
    }
    return values;
}

// What the masked walk knows of a line: the values, nothing for a line of another layout, or
// that the walk over the text must judge it.
struct MaskedReading {
    bool known = false;
    std::optional<QsoValues> values;
};

// The walk below for a line of up to kMaskedLength characters each of whose pieces is exactly
// its value's format, as a line of the writer whose values overrun their widths: its spaces and
// blanks are found at once and each piece's ends from them. A line of any other shape is left to
// the walk.
MaskedReading MaskedWriterLayoutValues(std::string_view afterTag) {
    const std::size_t size = afterTag.size();
    if (size > kMaskedLength) {
        return {};
    }
    const LineMasks masks = MasksOf(afterTag);
    const LineBits filled = ~masks.blanks;
    // All of [from, to) spaces.
    const auto spaced = [&](std::size_t from, std::size_t to) {
        return (~masks.spaces).within(from, to).none();
    };
    MaskedReading reading;
    QsoValues& values = reading.values.emplace();
    std::size_t at = 0;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        if (at >= size || !masks.spaces.test(at)) {
            return {};
        }
        const std::size_t start = at + 1;
        std::size_t end = start + width;
        if (end > size) {
            return {};
        }
        if (!masks.spaces.test(end - 1)) {
            const LineBits after = masks.spaces.within(end, size);
            end = after.none() ? size : after.lowest();
        }
        const LineBits characters = filled.within(start, end);
        const std::size_t from = characters.none() ? end : characters.lowest();
        const std::size_t to = characters.none() ? end : characters.highest() + 1;
        const std::size_t length = to - from;
        // The piece is the value's format: the value alone when it fills the width, else the
        // value and spaces on its padding side.
        const bool exact =
            length >= width
                ? end - start == length && (length == 0 || from == start)
                : end - start == width &&
                      (leftAligned
                           ? (length == 0 || from == start) && spaced(start + length, end)
                           : spaced(start, end - length) && (length == 0 || from == end - length));
        if (!exact) {
            return {};
        }
        values[field] = afterTag.substr(from, length);
        at = end;
    }
    reading.known = true;
    if (at < size) {
        reading.values.reset();
    }
    return reading;
}

}  // namespace

std::optional<QsoValues> WriterLayoutValues(std::string_view afterTag, bool fixedPlaces) {
    if (fixedPlaces) {
        if (std::optional<QsoValues> values = FittingWriterLayoutValues(afterTag)) {
            return values;
        }
        if (MaskedReading reading = MaskedWriterLayoutValues(afterTag); reading.known) {
            return reading.values;
        }
    }
    const PaddedText text(afterTag);
    QsoValues values;
    std::size_t at = 0;
    bool exact = true;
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
        exact = exact && FormatsPieceBackTo(values[field], field, start, at, text);
    }
    // When each piece is its value's format, the whole line is; only a line of another shape
    // needs the whole format compared.
    if (exact ? at < text.size() : !FormatsBackTo(values, text)) {
        return std::nullopt;
    }
    return values;
}

namespace {

std::optional<ParsedQso> ReadWriterLayout(std::string_view afterTag) {
    const std::optional<QsoValues> values = WriterLayoutValues(afterTag);
    if (!values) {
        return std::nullopt;
    }
    return FromFields(QsoReading::WriterLayout, *values);
}

// Exactly twelve values, each after one blank, with no blank inside a value or at the end: a line
// of another program, or one of the writer's whose values all fill their widths.
std::optional<ParsedQso> ReadSingleBlankTokens(std::string_view afterTag) {
    QsoValues tokens;
    std::size_t at = 0;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        if (at >= afterTag.size() || afterTag[at] != ' ') {
            return std::nullopt;
        }
        const std::size_t start = ++at;
        while (at < afterTag.size() && !IsBlankChar(afterTag[at])) {
            ++at;
        }
        if (at == start) {
            return std::nullopt;
        }
        tokens[field] = afterTag.substr(start, at - start);
    }
    if (at != afterTag.size()) {
        return std::nullopt;
    }
    return FromFields(QsoReading::Tokens, tokens);
}

// The mode label's captions: the only modes the writer writes.
constexpr std::array<std::string_view, 3> kModeCaptions = {"CW", "PH", "Mode"};

// True when two texts are the same; a short one, as a mode, a date or a callsign is, compared
// in at most two loads of a fixed size each (overlapping in the middle) rather than a call.
bool SameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    if (size >= 16) {
        return a == b;
    }
    const auto differs = [&]<typename Word>(Word) {
        Word aHead;
        Word aTail;
        Word bHead;
        Word bTail;
        std::memcpy(&aHead, a.data(), sizeof(Word));
        std::memcpy(&aTail, a.data() + size - sizeof(Word), sizeof(Word));
        std::memcpy(&bHead, b.data(), sizeof(Word));
        std::memcpy(&bTail, b.data() + size - sizeof(Word), sizeof(Word));
        return ((aHead ^ bHead) | (aTail ^ bTail)) != 0;
    };
    if (size >= 8) {
        return !differs(std::uint64_t{});
    }
    if (size >= 4) {
        return !differs(std::uint32_t{});
    }
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

// True when the writer makes the same piece of both values in the field: "CW" and " CW" in the
// mode's width of two. Tried on every QSO line, so nothing is copied.
bool SamePiece(std::size_t field, std::string_view a, std::string_view b) {
    if (SameText(a, b)) {
        return true;
    }
    const auto [width, leftAligned] = kQsoFieldFormats[field];
    if (a.size() > width || b.size() > width) {
        return false;
    }
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    // The longer one must be the shorter with blanks on its padding side.
    const std::size_t extra = a.size() - b.size();
    const std::string_view padding = leftAligned ? a.substr(b.size()) : a.substr(0, extra);
    const std::string_view rest = leftAligned ? a.substr(0, b.size()) : a.substr(extra);
    return rest == b && padding.find_first_not_of(' ') == std::string_view::npos;
}

// True when the date field's piece of the value has the date field's shape.
bool HasDateShape(std::string_view date) {
    if (date.size() > kDateMaskLength) {
        return false;
    }
    char padded[kDateMaskLength];
    const std::size_t padding = kDateMaskLength - date.size();
    std::fill(padded, padded + padding, ' ');
    std::copy(date.begin(), date.end(), padded + padding);
    return HasMaskShape(std::string_view(padded, kDateMaskLength));
}

// How far a reading's values are from what the log says they must be: one for each field that
// misses its hint, and one for a blank frequency or worked callsign, which the writer never
// writes.
int HintMisses(const QsoValues& values, const QsoHints& hints) {
    const auto misses = [&](std::size_t field, std::string_view hint) {
        return !SamePiece(field, values[field], hint);
    };
    int count = 0;
    if (hints.ownCall && misses(kOwnCallField, *hints.ownCall)) {
        ++count;
    }
    if (hints.mode ? misses(kModeField, *hints.mode)
                   : std::none_of(
                         kModeCaptions.begin(), kModeCaptions.end(),
                         [&](std::string_view caption) { return !misses(kModeField, caption); })) {
        ++count;
    }
    if (hints.date ? misses(kDateField, *hints.date) : !HasDateShape(values[kDateField])) {
        ++count;
    }
    count += IsBlank(values[kFrequencyField]) ? 1 : 0;
    count += IsBlank(values[kWorkedCallField]) ? 1 : 0;
    return count;
}

// A piece of a field exactly as wide as the field without its padding: the spaces on the side
// that the padding goes.
std::string_view WithoutPadding(std::string_view piece, bool leftAligned) {
    if (leftAligned) {
        const std::size_t last = piece.find_last_not_of(' ');
        return piece.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    const std::size_t first = piece.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : piece.substr(first);
}

// The writer's layout with blanks allowed inside values. Each field is one blank and then a
// piece of k characters, k at least the field's width: when k equals the width, the value is the
// piece without its padding blanks; when it is wider, the value is the piece exactly. Every
// such cutting formats back to the line itself. Of those, the one taken misses the fewest
// hints, and then has the fewest blanks inside its values. The cutting is found field by field
// over the positions of the blanks that may separate two fields, so the work grows with the
// length of the line, not with its square.
class SpacedValueReader {
  public:
    SpacedValueReader(std::string_view text, const QsoHints& hints)
        : text_(text), miss_(static_cast<long>(text.size()) + 1) {
        blanksBefore_.resize(text.size() + 1, 0);
        textBefore_.resize(text.size() + 1, 0);
        for (std::size_t at = 0; at < text.size(); ++at) {
            blanksBefore_[at + 1] = blanksBefore_[at] + (text[at] == ' ' ? 1 : 0);
            textBefore_[at + 1] = IsBlankChar(text[at]) ? textBefore_[at] : at + 1;
        }
        if (hints.ownCall) {
            ownCalls_.push_back(AlignLeft(*hints.ownCall, kQsoFieldFormats[kOwnCallField].width));
        }
        const std::size_t modeWidth = kQsoFieldFormats[kModeField].width;
        if (hints.mode) {
            modes_.push_back(AlignRight(*hints.mode, modeWidth));
        } else {
            for (const std::string_view caption : kModeCaptions) {
                modes_.push_back(AlignRight(caption, modeWidth));
            }
        }
        if (hints.date) {
            dates_.push_back(AlignRight(*hints.date, kQsoFieldFormats[kDateField].width));
        }
    }

    std::optional<ParsedQso> read() {
        const std::size_t size = text_.size();
        if (size == 0 || text_[0] != ' ') {
            return std::nullopt;
        }
        // steps[field][p]: the least cost of the fields before `field` when the blank before
        // `field` stands at p, and how that cutting got there.
        std::vector<std::vector<Step>> steps(kQsoFieldCount + 1, std::vector<Step>(size + 1));
        steps[0][0].cost = 0;
        for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
            stepField(field, steps[field], steps[field + 1]);
        }
        if (steps[kQsoFieldCount][size].cost == kNone) {
            return std::nullopt;
        }
        QsoValues values;
        std::size_t end = size;
        for (std::size_t field = kQsoFieldCount; field-- > 0;) {
            const Step& step = steps[field + 1][end];
            const std::size_t start = step.from + 1;
            std::string_view piece = text_.substr(start, end - start);
            if (!step.wide) {
                piece = WithoutPadding(piece, kQsoFieldFormats[field].leftAligned);
            }
            values[field] = piece;
            end = step.from;
        }
        return FromFields(QsoReading::SpacedValues, values);
    }

  private:
    static constexpr long kNone = -1;

    struct Step {
        long cost = kNone;
        std::size_t from = 0;  // where the blank before the field stands
        bool wide = false;     // the value is the piece exactly, not less its padding
    };

    // The least cost less the blanks up to the piece, over the blanks taken in so far.
    struct WideBest {
        std::optional<long> key;  // may be below zero
        std::size_t from = 0;
        std::size_t next = 0;  // the next blank position to take in

        void takeBelow(std::size_t bound, const std::vector<Step>& steps,
                       const std::vector<long>& blanksBefore) {
            for (; next < bound; ++next) {
                if (steps[next].cost != kNone) {
                    const long candidate = steps[next].cost - blanksBefore[next + 1];
                    if (!key || candidate < *key) {
                        key = candidate;
                        from = next;
                    }
                }
            }
        }
    };

    static void Offer(Step& target, long cost, std::size_t from, bool wide) {
        if (target.cost == kNone || cost < target.cost) {
            target = {cost, from, wide};
        }
    }

    bool endsField(std::size_t field, std::size_t end) const {
        return field + 1 == kQsoFieldCount ? end == text_.size()
                                           : end < text_.size() && text_[end] == ' ';
    }

    // The hint's own pieces for the field; a piece of any other text misses the hint.
    const std::vector<std::string>* hintedPieces(std::size_t field) const {
        const std::vector<std::string>* pieces = field == kModeField      ? &modes_
                                                 : field == kOwnCallField ? &ownCalls_
                                                 : field == kDateField    ? &dates_
                                                                          : nullptr;
        return pieces != nullptr && !pieces->empty() ? pieces : nullptr;
    }

    // The cost of a piece exactly as wide as its field: its value's blanks and its misses.
    long exactCost(std::size_t field, std::size_t start, std::size_t end) const {
        const std::string_view piece = text_.substr(start, end - start);
        const bool leftAligned = kQsoFieldFormats[field].leftAligned;
        const std::string_view value = WithoutPadding(piece, leftAligned);
        const std::size_t valueStart = leftAligned ? start : end - value.size();
        long cost = blanksBefore_[valueStart + value.size()] - blanksBefore_[valueStart];
        if (const auto* pieces = hintedPieces(field)) {
            const bool hit = std::find(pieces->begin(), pieces->end(), piece) != pieces->end();
            cost += hit ? 0 : miss_;
        } else if (field == kDateField) {
            cost += HasMaskShape(piece) ? 0 : miss_;
        } else if (field == kFrequencyField || field == kWorkedCallField) {
            cost += IsBlank(value) ? miss_ : 0;
        }
        return cost;
    }

    // What a piece wider than its field misses: every hint (hinted pieces wider than the field
    // are offered on their own) and the date's shape, which is never wider.
    long wideMiss(std::size_t field) const {
        return hintedPieces(field) != nullptr || field == kDateField ? miss_ : 0;
    }

    void stepField(std::size_t field, const std::vector<Step>& from, std::vector<Step>& to) const {
        const std::size_t size = text_.size();
        const std::size_t width = kQsoFieldFormats[field].width;
        const long wideCost = wideMiss(field);
        // Pieces wider than the width, found from a running least cost less the blanks up to the
        // piece, over the blanks p that stand at least width + 2 characters before `end`. A
        // frequency or worked callsign of blanks only misses too, so for those fields a second
        // running least covers only the pieces that hold a character that is no blank.
        const bool needsText = field == kFrequencyField || field == kWorkedCallField;
        const std::size_t textEnd = textBefore_[size];
        WideBest any;
        WideBest withText;
        for (std::size_t end = width + 1; end <= size; ++end) {
            // Both bounds only grow with `end`.
            const std::size_t wideBound = end - width - 1;
            any.takeBelow(wideBound, from, blanksBefore_);
            if (needsText) {
                const std::size_t lastText = textBefore_[end] == 0 ? 0 : textBefore_[end] - 1;
                withText.takeBelow(std::min(wideBound, lastText), from, blanksBefore_);
            }
            if (!endsField(field, end)) {
                continue;
            }
            const std::size_t exactFrom = end - width - 1;
            // Blanks at the end of the line belong to no value: a piece that reaches into them
            // is one of the width, and then padding of a value before them or no value at all.
            const bool intoEnd = end > textEnd;
            if (intoEnd && exactFrom + 1 < textEnd && !kQsoFieldFormats[field].leftAligned) {
                continue;
            }
            if (from[exactFrom].cost != kNone) {
                Offer(to[end], from[exactFrom].cost + exactCost(field, exactFrom + 1, end),
                      exactFrom, false);
            }
            if (intoEnd) {
                continue;
            }
            if (any.key) {
                Offer(to[end], *any.key + blanksBefore_[end] + wideCost + (needsText ? miss_ : 0),
                      any.from, true);
            }
            if (withText.key) {
                Offer(to[end], *withText.key + blanksBefore_[end] + wideCost, withText.from, true);
            }
        }
        // Hinted values wider than the field, such as a long own callsign.
        if (const auto* pieces = hintedPieces(field)) {
            for (const std::string& piece : *pieces) {
                if (piece.size() <= width) {
                    continue;
                }
                for (std::size_t p = 0; p + 1 + piece.size() <= size; ++p) {
                    const std::size_t end = p + 1 + piece.size();
                    if (from[p].cost != kNone && endsField(field, end) && end <= textEnd &&
                        text_.compare(p + 1, piece.size(), piece) == 0) {
                        Offer(to[end], from[p].cost + blanksBefore_[end] - blanksBefore_[p + 1], p,
                              true);
                    }
                }
            }
        }
    }

    std::string_view text_;
    long miss_;                       // a miss outweighs any number of blanks
    std::vector<long> blanksBefore_;  // blanks before each position, for counting in pieces
    // One past the last character before each position that is no blank (code above 32); 0
    // when there is none.
    std::vector<std::size_t> textBefore_;
    std::vector<std::string> ownCalls_;
    std::vector<std::string> modes_;
    std::vector<std::string> dates_;
};

// What SpacedValueReader reads of a line whose best cutting has a single blank inside its
// values and misses no hint, as the writer's lines with a received report of "59 7", found
// without the search over the cuttings: the values, or nothing when the line may read otherwise
// and the search must judge it.
//
// A cutting with no blank inside its values but one space q is exactly what the walk of the
// writer's layout gives when q is read as a character: each field's piece is its width, run on
// while no blank follows, and the cutting's pieces are just that. So each space gives at most
// one such cutting, and the cutting is the plain walk's unless reading q as a character makes
// a field run on, which only the last space of its width or the space that ended its piece can
// do. Every other space gives the plain walk's cutting. The search's least cost is one blank
// inside without a miss when one of these cuttings has it; none has no blank inside, as the plain
// walk would then have read the line and kept to the hints. If exactly one cutting costs one
// blank it is the search's; if more do, the search's choice among them is left to the search.
//
// The walk reads only the space as a blank, as the search counts only spaces inside values; a
// line with other blank characters, with blanks at its end (which belong to no value) or longer
// than kMaskedLength goes to the search. Where the next space stands and how many follow each
// character are counted once for the line.
class OneBlankInside {
  public:
    OneBlankInside(std::string_view text, const QsoHints& hints) : text_(text), hints_(hints) {}

    std::optional<QsoValues> read() {
        const std::size_t size = text_.size();
        if (size == 0 || size > kMaskedLength || text_.back() == ' ') {
            return std::nullopt;
        }
        spacesFrom_[size] = 0;
        nextSpace_[size] = static_cast<std::uint8_t>(size);
        for (std::size_t at = size; at-- > 0;) {
            const char c = text_[at];
            if (c != ' ' && IsBlankChar(c)) {
                return std::nullopt;
            }
            const bool space = c == ' ';
            spacesFrom_[at] = static_cast<std::uint8_t>(spacesFrom_[at + 1] + space);
            nextSpace_[at] = space ? static_cast<std::uint8_t>(at) : nextSpace_[at + 1];
        }
        // The plain walk, as far as it goes: each field's piece and value, and the first field
        // whose value holds a space.
        QsoValues plain;
        std::array<std::size_t, kQsoFieldCount> starts{};
        std::array<std::size_t, kQsoFieldCount> ends{};
        std::size_t reached = 0;
        std::size_t firstSpaced = kQsoFieldCount;
        std::size_t spacesInside = 0;
        std::size_t at = 0;
        for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
            if (at >= size || text_[at] != ' ') {
                walkFails_ = at < size;
                break;
            }
            starts[field] = at + 1;
            ends[field] = pieceEnd(field, starts[field], kNoMask);
            if (ends[field] == kNoPiece) {
                break;
            }
            plain[field] = valueOf(field, starts[field], ends[field]);
            const std::size_t spaces = spacesIn(plain[field]);
            if (spaces != 0 && firstSpaced == kQsoFieldCount) {
                firstSpaced = field;
            }
            spacesInside += spaces;
            reached = field + 1;
            at = ends[field];
        }
        if (reached == kQsoFieldCount && at == size && spacesInside == 1) {
            offer(plain);
        }
        // The cuttings where the masked space makes a field run on; the fields before it are the
        // plain walk's, with no space inside.
        for (std::size_t field = 0; field < std::min(reached, firstSpaced + 1); ++field) {
            const std::size_t start = starts[field];
            for (const std::size_t masked :
                 {start + kQsoFieldFormats[field].width - 1, ends[field]}) {
                if (masked >= size || text_[masked] != ' ') {
                    continue;
                }
                const std::size_t end = pieceEnd(field, start, masked);
                if (end == ends[field]) {
                    continue;  // the plain walk's cutting
                }
                const std::string_view value = valueOf(field, start, end);
                const auto valueAt = static_cast<std::size_t>(value.data() - text_.data());
                if (masked < valueAt || masked >= valueAt + value.size() || spacesIn(value) != 1) {
                    continue;
                }
                QsoValues values = plain;
                values[field] = value;
                if (walkWithoutSpaces(field + 1, end, values)) {
                    offer(values);
                }
            }
        }
        if (found_ != 1) {
            return std::nullopt;
        }
        return values_;
    }

    // True when the plain walk met a character where a blank must stand between two fields: the
    // writer's layout cannot read the line either. Known after read().
    bool walkFails() const { return walkFails_; }

  private:
    static constexpr std::size_t kNoMask = std::string_view::npos;
    static constexpr std::size_t kNoPiece = std::string_view::npos;

    // Where the walk ends the piece of `field` that begins at `start`, reading the space at
    // `masked` as a character; kNoPiece when the field's width reaches past the text.
    std::size_t pieceEnd(std::size_t field, std::size_t start, std::size_t masked) const {
        const std::size_t end = start + kQsoFieldFormats[field].width;
        if (end > text_.size()) {
            return kNoPiece;
        }
        if (text_[end - 1] == ' ' && end - 1 != masked) {
            return end;
        }
        const std::size_t space = nextSpace_[end];
        return space == masked ? nextSpace_[space + 1] : space;
    }

    // The value of a piece as the search takes it: the piece less its padding when it is as wide
    // as the field, the whole piece when it is wider.
    std::string_view valueOf(std::size_t field, std::size_t start, std::size_t end) const {
        const auto [width, leftAligned] = kQsoFieldFormats[field];
        std::size_t from = start;
        std::size_t to = end;
        if (end - start == width) {
            while (from < to && text_[leftAligned ? to - 1 : from] == ' ') {
                leftAligned ? --to : ++from;
            }
        }
        return text_.substr(from, to - from);
    }

    std::size_t spacesIn(std::string_view value) const {
        const auto from = static_cast<std::size_t>(value.data() - text_.data());
        return static_cast<std::size_t>(spacesFrom_[from] - spacesFrom_[from + value.size()]);
    }

    // The plain walk of the fields from `field` on, from the blank at `at`, into `values`: false
    // when it fails, a value holds a space or the last field does not end the text.
    bool walkWithoutSpaces(std::size_t field, std::size_t at, QsoValues& values) const {
        for (; field < kQsoFieldCount; ++field) {
            if (at >= text_.size() || text_[at] != ' ') {
                return false;
            }
            const std::size_t end = pieceEnd(field, at + 1, kNoMask);
            if (end == kNoPiece) {
                return false;
            }
            values[field] = valueOf(field, at + 1, end);
            if (spacesIn(values[field]) != 0) {
                return false;
            }
            at = end;
        }
        return at == text_.size();
    }

    void offer(const QsoValues& values) {
        if (HintMisses(values, hints_) == 0) {
            ++found_;
            values_ = values;
        }
    }

    std::string_view text_;
    const QsoHints& hints_;
    std::array<std::uint8_t, kMaskedLength + 1> spacesFrom_;  // spaces at and after each position
    // The first space at or after each position; the line's length when none follows.
    std::array<std::uint8_t, kMaskedLength + 1> nextSpace_;
    bool walkFails_ = false;
    int found_ = 0;  // cuttings with one space inside that keep to the hints
    QsoValues values_;
};

// The blank-separated fields of `text` into `fields`; how many there are, or nothing when there
// are more than `fields` holds.
std::optional<std::size_t> SplitFields(std::string_view text, std::span<std::string_view> fields) {
    std::size_t count = 0;
    for (std::size_t at = 0;;) {
        while (at < text.size() && IsBlankChar(text[at])) {
            ++at;
        }
        if (at == text.size()) {
            return count;
        }
        const std::size_t start = at;
        while (at < text.size() && !IsBlankChar(text[at])) {
            ++at;
        }
        if (count == fields.size()) {
            return std::nullopt;
        }
        fields[count++] = text.substr(start, at - start);
    }
}

std::optional<ParsedQso> ReadTokens(std::string_view afterTag) {
    QsoValues tokens;
    if (SplitFields(afterTag, tokens) != kQsoFieldCount) {
        return std::nullopt;
    }
    return FromFields(QsoReading::Tokens, tokens);
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A callsign as logs write it: letters, digits and "/", where some part between the strokes
// holds a prefix, a digit and a letter after it ("OH2ABC", "2E0XYZ", "DL/OH2ABC/P"). Reports
// ("59", "5NN"), numbers, zones, names, sections and four-character locators are none.
bool LooksLikeCallsign(std::string_view field) {
    if (field.size() < 3 || field.size() > 20) {
        return false;
    }
    bool call = false;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const char c = field[at];
        if (!IsLetter(c) && !IsDigit(c) && c != '/') {
            return false;
        }
        // A digit with a character of the same part before it and a letter right after it.
        call = call || (IsDigit(c) && at > 0 && field[at - 1] != '/' && at + 1 < field.size() &&
                        IsLetter(field[at + 1]));
    }
    return call;
}

// A Maidenhead locator of four or six characters ("KP20", "KP20LE"), which VHF logs send as
// their exchange.
bool IsLocator(std::string_view field) {
    const auto upper = [](char c, char last) {
        const char u = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        return u >= 'A' && u <= last;
    };
    if (field.size() != 4 && field.size() != 6) {
        return false;
    }
    return upper(field[0], 'R') && upper(field[1], 'R') && IsDigit(field[2]) && IsDigit(field[3]) &&
           (field.size() == 4 || (upper(field[4], 'X') && upper(field[5], 'X')));
}

// The transmitter number that multi-transmitter logs put at the end of a QSO line.
bool IsTransmitterNumber(std::string_view field) {
    return field.size() == 1 && field[0] >= '0' && field[0] <= '9';
}

// The cells of one side's exchange: report, number and region, in that order; fields beyond
// the third go into the region after a blank each, so that nothing read is dropped. A lone
// locator (a VHF log's exchange) is the region.
void PutExchange(std::span<const std::string_view> exchange, std::string* report,
                 std::string* number, std::string* region) {
    if (exchange.size() == 1 && IsLocator(exchange.front())) {
        *region = exchange.front();
        return;
    }
    std::string* const cells[] = {report, number, region};
    for (std::size_t field = 0; field < exchange.size(); ++field) {
        std::string& cell = *cells[std::min<std::size_t>(field, 2)];
        if (field > 2) {
            cell += ' ';
        }
        cell += exchange[field];
    }
}

// The QSO line of another contest, with its own exchange: 8 to 14 fields between blanks (twelve
// are the Tokens reading; eight are a VHF log's, a locator each side). Frequency, mode, date,
// time and own call come first. The worked call stands in the middle of the rest where the
// layout is symmetric (as many received exchange fields as sent, and maybe a transmitter number
// at the end), otherwise it is the one field of the rest that looks like a callsign. When no
// field or more than one does, the worked call cannot be told: the reading is NoWorkedCall, and
// nothing is guessed. The sent exchange stands between the two calls, the received one after
// the worked call. Three sent fields and up to three received ones are the writer's own fields,
// the last ones empty: such a line is read as Tokens.
std::optional<ParsedQso> ReadOtherLayout(std::string_view afterTag) {
    constexpr std::size_t kFewest = 8;
    constexpr std::size_t kMost = 14;
    std::array<std::string_view, kMost> fields;
    const std::optional<std::size_t> split = SplitFields(afterTag, fields);
    if (!split) {
        return std::nullopt;
    }
    const std::size_t count = *split;
    if (count < kFewest || count == kQsoFieldCount) {
        return std::nullopt;
    }
    constexpr std::size_t kStationFields = 5;
    const std::span<const std::string_view> rest(fields.data() + kStationFields,
                                                 count - kStationFields);
    std::optional<std::size_t> worked;
    bool transmitter = false;
    if (rest.size() % 2 == 1 && LooksLikeCallsign(rest[rest.size() / 2])) {
        worked = rest.size() / 2;
    } else if (rest.size() % 2 == 0 && IsTransmitterNumber(rest.back()) &&
               LooksLikeCallsign(rest[rest.size() / 2 - 1])) {
        worked = rest.size() / 2 - 1;
        transmitter = true;
    } else {
        for (std::size_t field = 0; field < rest.size(); ++field) {
            if (LooksLikeCallsign(rest[field])) {
                if (worked) {
                    worked.reset();
                    break;
                }
                worked = field;
            }
        }
    }
    if (!worked) {
        ParsedQso untold;
        untold.reading = QsoReading::NoWorkedCall;
        return untold;
    }
    const std::span<const std::string_view> sent = rest.first(*worked);
    std::span<const std::string_view> received = rest.subspan(*worked + 1);
    if (transmitter ||
        (received.size() == sent.size() + 1 && IsTransmitterNumber(received.back()))) {
        received = received.first(received.size() - 1);
    }
    ParsedQso qso;
    // Three sent fields and at most three received ones are the writer's own fields with the
    // last ones empty: nothing is lost in the reading.
    const bool ownFields = sent.size() == 3 && received.size() <= 3 && !transmitter &&
                           rest.size() == *worked + 1 + received.size();
    qso.reading = ownFields ? QsoReading::Tokens : QsoReading::OtherLayout;
    const auto cell = [&qso](QsoField field) -> std::string* {
        return &qso.cells[static_cast<std::size_t>(kGridColumnOfField[field] - 1)];
    };
    *cell(kFrequencyField) = fields[kFrequencyField];
    qso.mode = fields[kModeField];
    qso.date = fields[kDateField];
    *cell(kTimeField) = fields[kTimeField];
    qso.ownCall = fields[kOwnCallField];
    PutExchange(sent, cell(kSentRstField), cell(kSentNumberField), cell(kSentMessageField));
    *cell(kWorkedCallField) = rest[*worked];
    PutExchange(received, cell(kReceivedRstField), cell(kReceivedNumberField),
                cell(kReceivedMessageField));
    return qso;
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
    static const char* const kNames[] = {"Empty",       "WriterLayout", "SpacedValues", "Tokens",
                                         "OtherLayout", "NoWorkedCall", "FixedColumns"};
    *out << kNames[static_cast<int>(reading)];
}

void PrintTo(const ParsedQso& qso, std::ostream* out) {
    PrintTo(qso.reading, out);
    *out << " {";
    for (std::size_t cell = 0; cell < qso.cells.size(); ++cell) {
        *out << (cell == 0 ? "\"" : ", \"") << qso.cells[cell] << '"';
    }
    *out << "} date \"" << qso.date << "\" mode \"" << qso.mode << "\" own call \"" << qso.ownCall
         << '"';
}

std::string FormatParsedQso(const ParsedQso& qso) {
    return FormatQsoLine(ValuesOf(qso));
}

namespace {

// True when a value of the reading holds a blank between its characters.
bool HasBlankInside(const QsoValues& values) {
    return std::any_of(values.begin(), values.end(), [](std::string_view value) {
        const std::string_view trimmed = TrimmedView(value);
        return std::any_of(trimmed.begin(), trimmed.end(), IsBlankChar);
    });
}

ParsedQso ReadQsoText(std::string_view afterTag, const QsoHints& hints, bool oneBlankShortcut) {
    if (IsBlank(afterTag)) {
        return {};
    }
    // Blanks at the end of the line belong to no value. The writer's layout reads a line that
    // lost them; only a line of the writer's with blanks inside its values may need them.
    std::string_view text = afterTag;
    while (IsBlankChar(text.back())) {
        text.remove_suffix(1);
    }
    // A reading of the writer's layout that keeps to the hints is the line's own; one that
    // misses them is taken only when no reading keeps to them. The whole line goes first, as its
    // blanks at the end may be the padding of empty values; then the line without them.
    const auto keeps = [&hints](const std::optional<ParsedQso>& reading) {
        return reading && !HintMisses(ValuesOf(*reading), hints);
    };
    // A line with one blank inside a value is read without the search, and without the walk
    // when that cannot read the line.
    std::optional<QsoValues> oneBlank;
    bool walkFails = false;
    if (oneBlankShortcut) {
        OneBlankInside reading(afterTag, hints);
        oneBlank = reading.read();
        walkFails = reading.walkFails();
    }
    std::optional<ParsedQso> layout = walkFails ? std::nullopt : ReadWriterLayout(afterTag);
    if (keeps(layout)) {
        return *std::move(layout);
    }
    std::optional<ParsedQso> tokens = ReadSingleBlankTokens(text);
    if (keeps(tokens)) {
        return *std::move(tokens);
    }
    if (oneBlank) {
        return FromFields(QsoReading::SpacedValues, *oneBlank);
    }
    std::optional<ParsedQso> spaced = SpacedValueReader(afterTag, hints).read();
    if (keeps(spaced)) {
        return *std::move(spaced);
    }
    if (text.size() < afterTag.size()) {
        std::optional<ParsedQso> lost = ReadWriterLayout(text);
        if (keeps(lost)) {
            return *std::move(lost);
        }
        if (!layout) {
            layout = std::move(lost);
        }
    }
    // The one that misses the fewest hints of the readings offered; on a tie the first offered.
    std::optional<ParsedQso>* best = nullptr;
    int fewest = 0;
    const auto offer = [&](std::optional<ParsedQso>& reading, std::optional<bool> blanksInside) {
        if (!reading || (blanksInside && HasBlankInside(ValuesOf(*reading)) != *blanksInside)) {
            return;
        }
        const int misses = HintMisses(ValuesOf(*reading), hints);
        if (best == nullptr || misses < fewest) {
            best = &reading;
            fewest = misses;
        }
    };
    // A line that the writer's layout makes with values that hold no blank is read at its
    // columns, whatever its values: a worked callsign or a number left blank makes no QSO there,
    // and another contest's layout would shift the values into the callsign.
    offer(layout, false);
    offer(tokens, false);
    offer(spaced, false);
    if (best != nullptr) {
        return **std::move(best);
    }
    std::optional<ParsedQso> other = ReadOtherLayout(text);
    std::optional<ParsedQso> untold;
    if (other && other->reading == QsoReading::NoWorkedCall) {
        untold = std::move(other);
        other.reset();
    }
    // Without the station's callsign, a line that the writer's layout can make is taken as the
    // writer's.
    if (!hints.ownCall) {
        for (auto* reading : {&layout, &tokens, &spaced, &other}) {
            if (*reading) {
                return **std::move(reading);
            }
        }
    }
    // No reading keeps to every hint: the one that misses the fewest is taken. On a tie a
    // reading of the writer's layout goes before another contest's layout unless it ran values
    // together across blanks.
    offer(other, std::nullopt);  // its exchange may hold blanks of its own
    offer(layout, true);
    offer(tokens, true);
    offer(spaced, true);
    if (best != nullptr) {
        return **std::move(best);
    }
    if (auto qso = ReadTokens(text)) {
        return *std::move(qso);
    }
    if (untold) {
        return *std::move(untold);
    }
    return ReadFixedColumns(Trim(text));
}

}  // namespace

ParsedQso ParseQsoLine(std::string_view line, const QsoHints& hints, bool oneBlankShortcut) {
    // Nothing in a QSO line needs more room: the work on a line never grows past this.
    const bool cut = line.size() > kLongestQsoLine;
    ParsedQso qso =
        ReadQsoText(TextAfterTag(line.substr(0, kLongestQsoLine)), hints, oneBlankShortcut);
    qso.cut = cut;
    // Blanks at the end of the line are no part of its last value: the writer never ends a line
    // with a blank of a value.
    std::string& last = qso.cells.back();
    while (!last.empty() && IsBlankChar(last.back())) {
        last.pop_back();
    }
    return qso;
}

std::optional<QsoValues> WriterLayoutKeepingHints(std::string_view line, const QsoHints& hints) {
    const std::string_view afterTag = TextAfterTag(line);
    if (IsBlank(afterTag)) {
        return std::nullopt;
    }
    std::optional<QsoValues> values = WriterLayoutValues(afterTag);
    if (!values || HintMisses(*values, hints) != 0) {
        return std::nullopt;
    }
    return values;
}

std::string SentRegionOfQsoLine(std::string_view firstQsoLine, const QsoHints& hints) {
    const ParsedQso qso = ParseQsoLine(firstQsoLine, hints);
    if (qso.reading == QsoReading::NoWorkedCall) {
        return {};
    }
    if (qso.reading != QsoReading::Empty && qso.reading != QsoReading::FixedColumns) {
        const std::size_t sentMessageCell = kGridColumnOfField[kSentMessageField] - 1;
        return RightChars(AlignRight(qso.cells[sentMessageCell], 2), 2);
    }
    return std::string(FixedText(TrimmedView(TextAfterTag(firstQsoLine.substr(0, kLongestQsoLine))),
                                 kFixedRegion));
}

}  // namespace lumivex
