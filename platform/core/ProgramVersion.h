// The program's name and version, as --version prints them and the Cabrillo log's CREATED-BY
// line names the program that wrote it.
#pragma once

namespace lumivex {

inline constexpr const char* kProgramName = "Lumivex";
inline constexpr const char* kProgramVersion = "0.50 beta";

}  // namespace lumivex
