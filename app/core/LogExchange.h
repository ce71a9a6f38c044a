// The commands that take logs beyond the operator's desk: the ADIF export for logbooks and the
// organiser's cross-check of all logs of a contest.
//
//   lumivex adif LOG                                   the log as ADIF on the output
//   lumivex crosscheck [--minutes N] [--out DIR] [--from UTC --to UTC] [--html] LOG...
//                                                      reports of every log in DIR
#pragma once

#include <chrono>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/core/CommandLine.h"
#include "log/core/LogDocument.h"
#include "platform/core/HeldLines.h"

namespace lumivex {

// The ADIF lines of a log as this program writes them, created at `now`.
HeldLines AdifOf(const LogDocument& log, std::chrono::system_clock::time_point now);

// The name "Export ADIF..." proposes: the callsign, FileNameSafe, and ".adi".
std::string ProposedAdifFileName(const std::string& callsign);

// `lumivex adif LOG`: the ADIF text of the log after File > Open, with CR LF line ends: to a
// file or a pipe the bytes of Export ADIF..., on a terminal escaped. A file that is no Cabrillo
// log prints nothing and ends with 1, as one not read whole does after printing.
int ExportAdif(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               std::chrono::system_clock::time_point now, Terminals terminals = {});

// `lumivex crosscheck`: reads every log it can, names on `err` the ones it cannot read or leaves
// out, writes the reports, results.txt and results.csv (and with --html results.html) into the
// folder (made when missing) and prints the results table on `out`. Of two logs of one call the
// file written last is checked.
int CrossCheckLogs(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                   Terminals terminals = {});

}  // namespace lumivex
