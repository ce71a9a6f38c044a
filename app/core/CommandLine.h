// The program's commands that run without a window, each on a log session as the window's.
//
//   lumivex --help | --version
//   lumivex score LOG...      the "Score" tab's report after File > Open of each LOG
//   lumivex cabrillo LOG      the log as a start with LOG as the backup and a close write it
//   lumivex check LOG...      the problems Check Log... finds in each LOG after File > Open
//   lumivex adif LOG, lumivex crosscheck ... LOG...   see LogExchange.h
//
// Errors go to the error stream with the texts of the window's error boxes. A file that is no
// Cabrillo log, or was not read whole, is named so on the error stream and makes the exit status
// 1; `cabrillo` still prints what it read, `score`, `check` and `adif` skip a file that is no log.
// On a terminal, characters of a log or of a file name that would steer it are printed escaped
// ("\x1b") and a log's text in UTF-8; to a file or a pipe everything goes as the bytes it is, so
// that `cabrillo` and `adif` write the bytes of the window's files.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cabrillo/core/ReadingReport.h"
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

// Why the window cannot start with these arguments (without the program's name): an option that
// neither the window nor Qt knows ("unknown option '--helpx'"), or more than one file; nullopt
// when they are fine. Known before Qt starts, so that it needs no display.
std::optional<std::string> WindowUsageProblem(std::span<const std::string> arguments);

// Which of a command's two streams go to a terminal.
struct Terminals {
    bool output = false;
    bool errors = false;
};

// Runs a command; its output goes to `out`, errors to `err`, each escaped when `terminals` says
// it is a terminal. Returns the exit status. `now` is the time an ADIF file records as its
// creation (tests fix it); the system's clock otherwise.
int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               Terminals terminals = {});
int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               std::chrono::system_clock::time_point now, Terminals terminals = {});

// One line on the error stream for a log that failed, with the text of the window's error box;
// it names the log unless the message names it already.
void ReportFailure(std::ostream& err, const std::string& fileName, const Error& error,
                   bool terminal = false);

// Says on the error stream when the file is no Cabrillo log ("FILE: not a Cabrillo log: ...")
// or was not read whole ("FILE: not read whole: ..."); true then.
bool ToldWhatTheFileIs(std::ostream& err, const std::string& fileName, const ReadingReport& report,
                       bool terminal);

// Single-byte text of a log as a stream shows it: for a terminal escaped and in UTF-8, else as
// it is.
std::string LogTextFor(bool terminal, std::string_view text);
// A file name as a stream shows it: for a terminal with its control characters escaped (also
// those of UTF-8, "\xc2\x9b"), its other bytes as the file system spells them; else as it is.
std::string FileNameFor(bool terminal, std::string_view fileName);

// Text of a log for a terminal: characters below 32 and 127 as "\x1b" and the like.
std::string EscapedForTerminal(std::string_view text);
// The same, appended to `out`.
void AppendEscapedForTerminal(std::string& out, std::string_view text);

// The usage text of --help.
std::string UsageText();
// The usage text of `lumivex COMMAND --help`; nullopt for a name that is no command.
std::optional<std::string> CommandUsageText(std::string_view command);

}  // namespace lumivex
