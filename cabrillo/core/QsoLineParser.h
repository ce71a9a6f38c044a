// Reads one "QSO:" line back into the nine QSO cells of a grid row.
//
// The line is cut by the first reading that fits:
//   WriterLayout  the layout the writer produces, whatever the widths of the values: the twelve
//                 fields are walked with the writer's widths, one blank between fields; a field
//                 whose width is filled to its last character runs on while no blank follows.
//                 Taken only when formatting the trimmed values again gives the line back
//                 (blanks lost at the end of the line aside). Tried first, as the fastest.
//   Tokens        exactly twelve tokens, each after a single blank, nothing after the last
//                 (logs of other programs).
//   SpacedValues  the writer's layout with blanks inside values ("59 7", a callsign "OH2ABC
//                 DEFGH/P"): of the cuttings whose values format back to exactly this line, the
//                 one that keeps best to the hints below, then with the fewest blanks inside its
//                 values. Every line the writer makes is read so, if not before.
//   OtherLayout   the QSO line of another contest (CQ WW, WPX, Sweepstakes, NAQP, IARU, VHF
//                 with locators, ...): 8 to 14 fields between blanks, but not twelve, read by
//                 field (ReadOtherLayout). Taken only for a line that the writer's layout
//                 cannot make with values free of blanks: such a line is read at its columns
//                 whatever values are blank (a blank worked callsign makes no QSO).
//   NoWorkedCall  a line of another contest's layout whose worked callsign cannot be told (no
//                 field, or more than one, looks like a callsign): no cells, the line is left
//                 out of the log, never guessed.
//   Tokens        exactly twelve tokens between any blanks (other programs' own column widths).
//   FixedColumns  fixed positions in the trimmed text after the tag, for a four-character
//                 frequency and values that fit their widths.
// Empty is a line with nothing after the tag: all cells empty.
//
// Blanks at the end of a line are no part of its last value. A line longer than
// kLongestQsoLine is read from its first kLongestQsoLine characters only.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cabrillo/core/QsoLayout.h"

namespace lumivex {

enum class QsoReading {
    Empty,
    WriterLayout,
    SpacedValues,
    Tokens,
    OtherLayout,
    NoWorkedCall,
    FixedColumns
};

// Twelve short values make a line of about a hundred characters; no QSO line is this long.
inline constexpr std::size_t kLongestQsoLine = 4096;

// Grid columns 1 to 9 (F kHz, Time, RST, TNr, MSG, Call Worked, RST, RNr, RMSG) at 0 to 8.
using QsoCells = std::array<std::string, 9>;

struct ParsedQso {
    QsoReading reading = QsoReading::Empty;
    QsoCells cells;
    std::string date;     // read by every reading but FixedColumns, else empty
    std::string mode;     // likewise
    std::string ownCall;  // likewise
    bool cut = false;     // longer than kLongestQsoLine: only its start was read

    bool operator==(const ParsedQso&) const = default;
};

void PrintTo(QsoReading reading, std::ostream* out);
void PrintTo(const ParsedQso& qso, std::ostream* out);

// What the rest of the log says about the station's fields of a QSO line: every line of a log
// carries the same mode, date and own callsign. Without a mode, a reading should give one of the
// mode label's captions ("CW", "PH", "Mode"); without a date, one of the date field's shape.
struct QsoHints {
    std::optional<std::string_view> ownCall;  // the header's callsign
    std::optional<std::string_view> mode;     // the first QSO line's
    std::optional<std::string_view> date;     // likewise
};

// `line` is a whole line whose tag the search found (not the 100-character tag value). Where a
// line allows several readings, the first one of the order above that keeps to the hints (and
// has a frequency and a worked callsign) is taken. When none does: without an own callsign in
// the hints, the first that fits; with one, the one missing the fewest hints, the writer's
// layout before another contest's on a tie unless it ran values together across blanks.
// A line whose best SpacedValues cutting has a single blank inside a value is found without the
// search over the cuttings, and without trying the writer's layout when it cannot fit; with
// `oneBlankShortcut` false every line is read the long way (the tests compare them).
ParsedQso ParseQsoLine(std::string_view line, const QsoHints& hints = {},
                       bool oneBlankShortcut = true);

// The twelve values of a line that ParseQsoLine reads as WriterLayout because it keeps to the
// hints, viewing into the line; nothing for any other line. What ParseQsoLine gives for such a
// line, without a copy: the reader of a large log takes it first.
std::optional<QsoValues> WriterLayoutKeepingHints(std::string_view line, const QsoHints& hints);

// The values of the writer's layout in the text after a line's tag, viewing into it; nothing
// for text of another layout. A line whose values all fit their widths is cut at the fields'
// fixed places, a short line whose values overrun them by the bits of its spaces, any other by
// walking its fields character by character; `fixedPlaces` false always takes that walk (the
// tests compare them).
std::optional<QsoValues> WriterLayoutValues(std::string_view afterTag, bool fixedPlaces = true);

// The line the writer makes of what was read: the cells with the date, mode and own callsign.
std::string FormatParsedQso(const ParsedQso& qso);

// The own region code that the first QSO line gives: for every reading but fixed columns, the
// sent message padded on the left to two characters, its last two characters; otherwise
// characters 50 and 51 of the trimmed text after the tag, untrimmed (empty when the text is
// shorter, and for an empty line). The empty code clears the own-region box.
std::string SentRegionOfQsoLine(std::string_view firstQsoLine, const QsoHints& hints = {});

}  // namespace lumivex
