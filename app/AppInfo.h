// Names the program shows of itself.
#pragma once

namespace lumivex {

inline constexpr const char* kProgramName = "Lumivex";
inline constexpr const char* kProgramVersion = "0.50 beta";
inline constexpr const char* kMainWindowCaption = "Tenvik Lumivex  V0.50 beta";
inline constexpr const char* kBackupFileName = "Bak.log";

}  // namespace lumivex
