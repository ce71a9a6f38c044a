// Names the program shows of itself.
#pragma once

#include "platform/core/ProgramVersion.h"

namespace lumivex {

inline constexpr const char* kMainWindowCaption = "Tenvik Lumivex  V0.50 beta";
inline constexpr const char* kBackupFileName = "Bak.log";
// The id under which the desktop entry, the icon and the AppStream metadata are installed.
inline constexpr const char* kApplicationId = "io.github.lumivex.Lumivex";

}  // namespace lumivex
