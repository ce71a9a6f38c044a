// The fixed-width layout of a "QSO:" line, shared by the writer and the reader.
//
// A line is "QSO:" followed by twelve fields, each after one blank. A width is a minimum: a
// shorter value is padded (on the left for right-aligned fields), a longer one is written whole
// and pushes the later fields to the right. A line never ends in a blank of a value: values at
// the end that are blank are written empty, and the last one that is not without its trailing
// blanks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "log/core/QsoColumns.h"

namespace lumivex {

inline constexpr std::string_view kQsoTag = "QSO:";

enum QsoField : std::size_t {
    kFrequencyField,
    kModeField,
    kDateField,
    kTimeField,
    kOwnCallField,
    kSentRstField,
    kSentNumberField,
    kSentMessageField,
    kWorkedCallField,
    kReceivedRstField,
    kReceivedNumberField,
    kReceivedMessageField,
    kQsoFieldCount
};

struct QsoFieldFormat {
    std::size_t width;
    bool leftAligned;
};

inline constexpr std::array<QsoFieldFormat, kQsoFieldCount> kQsoFieldFormats = {{
    {5, false},   // frequency in kHz
    {2, false},   // mode
    {10, false},  // date
    {4, false},   // time
    {12, true},   // own callsign
    {3, false},   // sent RST
    {5, false},   // sent number
    {4, false},   // sent message
    {12, true},   // worked callsign
    {3, false},   // received RST
    {5, false},   // received number
    {4, false},   // received message
}};

// The grid column that each field comes from; 0 for the fields taken from the station data.
inline constexpr std::array<int, kQsoFieldCount> kGridColumnOfField = {{
    QsoColumn::Frequency,
    0,  // mode
    0,  // date
    QsoColumn::Time,
    0,  // own callsign
    QsoColumn::RstSent,
    QsoColumn::SentNumber,
    QsoColumn::SentMessage,
    QsoColumn::Call,
    QsoColumn::RstReceived,
    QsoColumn::ReceivedNumber,
    QsoColumn::ReceivedMessage,
}};

using QsoValues = std::array<std::string_view, kQsoFieldCount>;

std::string FormatQsoLine(const QsoValues& values);
// The same appended to `line`, for a log written out one line at a time.
void AppendQsoLine(std::string& line, const QsoValues& values);

// For a line written straight into a larger buffer: TrimQsoLineEnd drops the blanks that end
// the line from `values` and returns the line's length; PutQsoLine writes the line of the
// values so trimmed at `out` and returns its end. It may set up to kQsoLineSlack bytes past
// the end to blanks: the buffer needs that much room after the line.
inline constexpr std::size_t kQsoLineSlack = 16;
std::size_t TrimQsoLineEnd(QsoValues& values);
char* PutQsoLine(char* out, const QsoValues& values);

}  // namespace lumivex
