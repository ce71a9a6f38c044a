#include "app/core/CommandLine.h"

#include <exception>

#include "app/core/AppInfo.h"
#include "app/core/LogExchange.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LoadApply.h"
#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/Utf8Text.h"
#include "check/core/LogCheck.h"
#include "log/core/StationLists.h"
#include "platform/core/Errors.h"
#include "scoring/core/MultiplierTable.h"
#include "scoring/core/ScoreReport.h"

namespace lumivex {

namespace {

// The text of the window's error box for `error`, for a terminal: the message is single-byte
// text, a file name stays as the file system spells it.
std::string ErrorText(const std::exception& error) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (fileError == nullptr || fileError->pattern().find("%s") == std::string::npos) {
        return Windows1252ToUtf8(ErrorBoxText(error.what()));
    }
    const std::string& pattern = fileError->pattern();
    const std::size_t at = pattern.find("%s");
    // The full stop follows the message's last character, whichever part holds it.
    const std::string boxText = ErrorBoxText(error.what());
    const bool fullStop = boxText.size() > std::string_view(error.what()).size();
    return Windows1252ToUtf8(pattern.substr(0, at)) + fileError->fileName() +
           Windows1252ToUtf8(pattern.substr(at + 2)) + (fullStop ? "." : "");
}

}  // namespace

void ReportFailure(std::ostream& err, const std::string& fileName, const Error& error) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (fileError == nullptr || fileError->fileName() != fileName) {
        err << fileName << ": ";
    }
    err << ErrorText(error) << '\n';
}

namespace {

void WriteLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        out << line << '\n';
    }
}

int Score(std::span<const std::string> logs, std::ostream& out, std::ostream& err) {
    int status = ExitStatus::Success;
    for (const std::string& fileName : logs) {
        try {
            const std::vector<std::string> report = ScoreOf(OpenedLog(fileName));
            out << fileName << ":\n";
            WriteLines(out, report);
        } catch (const Error& error) {
            ReportFailure(err, fileName, error);
            status = ExitStatus::LogProblem;
        }
    }
    return status;
}

int Cabrillo(const std::string& fileName, std::ostream& out, std::ostream& err) {
    try {
        // The bytes of the file the program would write, line ends included.
        for (const std::string& line : RewrittenLog(fileName)) {
            out << line << "\r\n";
        }
        return ExitStatus::Success;
    } catch (const Error& error) {
        ReportFailure(err, fileName, error);
        return ExitStatus::LogProblem;
    }
}

// The problems of each log, one a line, and a summary line per log. Warnings alone leave the
// exit status at success.
int Check(std::span<const std::string> logs, std::ostream& out, std::ostream& err) {
    int status = ExitStatus::Success;
    for (const std::string& fileName : logs) {
        try {
            const LogDocument log = OpenedLog(fileName);
            int errors = 0;
            int warnings = 0;
            for (const Problem& problem : CheckLog(log)) {
                (problem.severity == Problem::Severity::Error ? errors : warnings) += 1;
                out << Windows1252ToUtf8(FormatProblem(fileName, problem)) << '\n';
            }
            out << CheckSummary(fileName, errors, warnings, WrittenQsoCount(log)) << '\n';
            if (errors > 0) {
                status = ExitStatus::LogProblem;
            }
        } catch (const Error& error) {
            ReportFailure(err, fileName, error);
            status = ExitStatus::LogProblem;
        }
    }
    return status;
}

int Usage(std::ostream& err, const std::string& problem) {
    err << "lumivex: " << problem << "\nTry 'lumivex --help'.\n";
    return ExitStatus::Usage;
}

}  // namespace

std::string UsageText() {
    return "Usage: lumivex [FILE]\n"
           "       lumivex COMMAND LOG...\n"
           "\n"
           "Without a command the window opens, in the folder it is started from (which holds\n"
           "the backup Bak.log), and then opens FILE as File > Open does.\n"
           "\n"
           "Commands:\n"
           "  score LOG...    print the report of the Score tab for each log\n"
           "  cabrillo LOG    print the log as the program writes it after reading LOG\n"
           "  check LOG...    list the errors and warnings of each log, as Check > Check Log...\n"
           "  adif LOG        print the log as ADIF, as File > Export ADIF... writes it\n"
           "  crosscheck [--minutes N] [--out DIR] LOG...\n"
           "                  match the QSOs of all logs of a contest against each other (times\n"
           "                  N minutes apart at most, 3 unless given) and write a report of\n"
           "                  each log, results.txt and results.csv into DIR (crosscheck)\n"
           "  --help          print this help\n"
           "  --version       print the version\n"
           "\n"
           "Exit status: 0 on success, 1 when a log cannot be read or scored or has an error,\n"
           "2 on wrong usage.\n";
}

bool IsCommand(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return false;
    }
    const std::string& first = arguments.front();
    return first == "score" || first == "cabrillo" || first == "check" || first == "adif" ||
           first == "crosscheck" || first == "--help" || first == "-h" || first == "--version";
}

int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    return RunCommand(arguments, out, err, std::chrono::system_clock::now());
}

int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               std::chrono::system_clock::time_point now) {
    if (arguments.empty()) {
        return Usage(err, "no command");
    }
    const std::string& command = arguments.front();
    const auto logs = arguments.subspan(1);
    if (command == "--help" || command == "-h") {
        out << UsageText();
        return ExitStatus::Success;
    }
    if (command == "--version") {
        out << kProgramName << ' ' << kProgramVersion << '\n';
        return ExitStatus::Success;
    }
    if (command == "score") {
        if (logs.empty()) {
            return Usage(err, "score needs at least one log");
        }
        return Score(logs, out, err);
    }
    if (command == "check") {
        if (logs.empty()) {
            return Usage(err, "check needs at least one log");
        }
        return Check(logs, out, err);
    }
    if (command == "cabrillo") {
        if (logs.size() != 1) {
            return Usage(err, "cabrillo needs exactly one log");
        }
        return Cabrillo(logs.front(), out, err);
    }
    if (command == "adif") {
        return ExportAdif(logs, out, err, now);
    }
    if (command == "crosscheck") {
        return CrossCheckLogs(logs, out, err);
    }
    return Usage(err, "unknown command '" + command + "'");
}

LogDocument OpenedLog(const std::string& fileName) {
    const std::vector<std::string> lines = ReadLogFile(fileName);
    LogDocument log;
    log.setStation(StationAtStart());
    log.clearShownRows();
    ApplyLoadedLog(ReadCabrilloLog(lines), log);
    return log;
}

std::vector<std::string> ScoreOf(const LogDocument& log) {
    MultiplierTable table;
    LoadMultiplierTable(table, log.station().contest);
    WorkedTables worked;
    return ComputeScore(log, table, worked);
}

std::vector<std::string> RewrittenLog(const std::string& fileName) {
    // A start loads the backup into the grid as it stands, without emptying it first.
    const std::vector<std::string> lines = ReadLogFile(fileName);
    LogDocument log;
    log.setStation(StationAtStart());
    ApplyLoadedLog(ReadCabrilloLog(lines), log);
    return CabrilloLogLines(log);
}

}  // namespace lumivex
