// Key events as the handlers see them: a Windows-style virtual-key code for key-down
// handlers (the codes are in platform/core/VirtualKeys.h), and one single-byte character for
// key-press handlers.
#pragma once

#include <optional>

#include "platform/core/VirtualKeys.h"

class QKeyEvent;

namespace lumivex {

// The virtual-key code of a key event, 0 for keys that have none here.
int VirtualKeyOf(const QKeyEvent& event);

// The character a key event types: Enter 13, Backspace 8, Escape 27, control characters of
// Ctrl combinations, or the typed text as one Windows-1252 byte. Empty for keys that type
// nothing (arrows, function keys, Tab, modifiers).
std::optional<char> TypedCharOf(const QKeyEvent& event);

}  // namespace lumivex
