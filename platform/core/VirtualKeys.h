// Windows-style virtual-key codes, the codes that key-down handlers see and may change.
#pragma once

namespace lumivex {

namespace VirtualKey {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Numpad0 = 96;  // the keypad's digits follow up to 105
inline constexpr int F1 = 112;      // F2 to F24 follow
inline constexpr int F2 = 113;
}  // namespace VirtualKey

// Every key but Enter: codes of 97 and above (keypad, function keys, punctuation) arrive 40
// lower, so F2 no longer opens the cell editor. Enter is never changed.
int LowerNonEnterKey(int virtualKey);

}  // namespace lumivex
