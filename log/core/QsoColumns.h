// The columns of a QSO row, in their fixed order: the ten of the grid, then the QSO's own date.
#pragma once

namespace lumivex {

namespace QsoColumn {
inline constexpr int RowNumber = 0;        // "#", display only
inline constexpr int Frequency = 1;        // "F kHz"
inline constexpr int Time = 2;             // HHMM
inline constexpr int RstSent = 3;          // report sent
inline constexpr int SentNumber = 4;       // "TNr", three digits
inline constexpr int SentMessage = 5;      // own region code
inline constexpr int Call = 6;             // call worked
inline constexpr int RstReceived = 7;      // report received
inline constexpr int ReceivedNumber = 8;   // "RNr"
inline constexpr int ReceivedMessage = 9;  // "RMSG", the multiplier
// The QSO's own date where it differs from the log's (a contest across 0000 UTC); empty, the
// QSO has the log's date.
inline constexpr int Date = 10;
inline constexpr int Count = 11;
}  // namespace QsoColumn

}  // namespace lumivex
