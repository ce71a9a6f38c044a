// Key events as the handlers see them: a Windows-style virtual-key code for key-down
// handlers, and one single-byte character for key-press handlers.
#pragma once

#include <optional>

class QKeyEvent;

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

// The virtual-key code of a key event, 0 for keys that have none here.
int VirtualKeyOf(const QKeyEvent& event);

// The character a key event types: Enter 13, Backspace 8, Escape 27, control characters of
// Ctrl combinations, or the typed text as one Windows-1252 byte. Empty for keys that type
// nothing (arrows, function keys, Tab, modifiers).
std::optional<char> TypedCharOf(const QKeyEvent& event);

}  // namespace lumivex
