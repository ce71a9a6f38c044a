// Reads one "QSO:" line back into the nine QSO cells of a grid row.
//
// The line is cut by the first reading that fits:
//   WriterLayout  the layout the writer produces, whatever the widths of the values: the twelve
//                 fields are walked with the writer's widths, one blank between fields; a field
//                 whose width is filled to its last character runs on while no blank follows.
//                 Taken only when formatting the trimmed values again gives the line back
//                 (trailing blanks aside).
//   Tokens        exactly twelve blank-separated tokens after the tag (logs of other programs).
//   FixedColumns  fixed positions in the trimmed text after the tag, for a four-character
//                 frequency and values that fit their widths.
// Empty is a line with nothing after the tag: all cells empty.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

namespace lumivex {

enum class QsoReading { Empty, WriterLayout, Tokens, FixedColumns };

// Grid columns 1 to 9 (F kHz, Time, RST, TNr, MSG, Call Worked, RST, RNr, RMSG) at 0 to 8.
using QsoCells = std::array<std::string, 9>;

struct ParsedQso {
    QsoReading reading = QsoReading::Empty;
    QsoCells cells;
    std::string date;  // read by WriterLayout and Tokens only, else empty
    std::string mode;  // likewise

    bool operator==(const ParsedQso&) const = default;
};

void PrintTo(QsoReading reading, std::ostream* out);
void PrintTo(const ParsedQso& qso, std::ostream* out);

// `line` is a whole line whose tag the search found (not the 100-character tag value).
ParsedQso ParseQsoLine(std::string_view line);

// The own region code that the first QSO line gives: for the writer's layout and for tokens,
// the sent message padded on the left to two characters, its last two characters; otherwise
// characters 50 and 51 of the trimmed text after the tag, untrimmed (empty when the text is
// shorter, and for an empty line). The empty code clears the own-region box.
std::string SentRegionOfQsoLine(std::string_view firstQsoLine);

}  // namespace lumivex
