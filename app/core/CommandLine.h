// The program's commands that run without a window, each on a log session as the window's.
//
//   lumivex --help | --version
//   lumivex score LOG...      the "Score" tab's report after File > Open of each LOG
//   lumivex cabrillo LOG      the log as a start with LOG as the backup and a close write it
//   lumivex check LOG...      the problems Check Log... finds in each LOG after File > Open
//
// Errors go to the error stream with the texts of the window's error boxes.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace lumivex {

namespace ExitStatus {
inline constexpr int Success = 0;
inline constexpr int LogProblem = 1;  // a log could not be read, or holds what cannot be scored
inline constexpr int Usage = 2;       // the command line itself is wrong
}  // namespace ExitStatus

// Whether the arguments (without the program's name) ask for a command rather than the window:
// the first one is a command's name or one of the options above.
bool IsCommand(std::span<const std::string> arguments);

// Runs a command; its output goes to `out`, errors to `err`. Returns the exit status.
int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

// The usage text of --help.
std::string UsageText();

}  // namespace lumivex
