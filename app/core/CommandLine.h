// The program's commands that run without a window, on the same cores as the window.
//
//   lumivex --help | --version
//   lumivex score LOG...      the "Score" tab's report after File > Open of each LOG
//   lumivex cabrillo LOG      the log as a start with LOG as the backup and a close write it
//   lumivex check LOG...      the problems Check Log... finds in each LOG after File > Open
//   lumivex adif LOG, lumivex crosscheck ... LOG...   see LogExchange.h
//
// Errors go to the error stream with the texts of the window's error boxes.
#pragma once

#include <chrono>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "log/core/LogDocument.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace ExitStatus {
inline constexpr int Success = 0;
inline constexpr int LogProblem = 1;  // a log could not be read, or holds what cannot be scored
inline constexpr int Usage = 2;       // the command line itself is wrong
}  // namespace ExitStatus

// Whether the arguments (without the program's name) ask for a command rather than the window:
// the first one is a command's name or one of the options above.
bool IsCommand(std::span<const std::string> arguments);

// Runs a command; its output goes to `out`, errors to `err`. Returns the exit status. `now` is
// the time an ADIF file records as its creation (tests fix it); the system's clock otherwise.
int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);
int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               std::chrono::system_clock::time_point now);

// One line on the error stream for a log that failed, with the text of the window's error box;
// it names the log unless the message names it already.
void ReportFailure(std::ostream& err, const std::string& fileName, const Error& error);

// The usage text of --help.
std::string UsageText();

// A log file as File > Open puts it into a window that has just started: the start's station
// data, the rows emptied, then the file applied. Throws FileError when it cannot be read.
LogDocument OpenedLog(const std::string& fileName);

// The report of the "Score" tab for a log, with the multiplier table its contest picks. Throws
// ConversionError at a frequency that is not a whole number.
std::vector<std::string> ScoreOf(const LogDocument& log);

// The lines a close writes after a start that loaded `fileName` as its backup.
std::vector<std::string> RewrittenLog(const std::string& fileName);

}  // namespace lumivex
