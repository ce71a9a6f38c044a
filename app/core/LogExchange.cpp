/*
 * Carries out two commands: an ADIF export that reads one log as File > Open does and prints its
 * lines, and a cross-check that reads many logs, hands them to CrossCheck and writes a report per
 * checked log plus summary files into a folder. Each returns an ExitStatus; bad usage goes through
 * UsageError, and file errors are caught as Error and reported through ReportFailure. The
 * cross-check reads, checks, writes and then prints, so the results table reaches the terminal
 * only once every file was written.
 */
#include "app/core/LogExchange.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "adif/core/AdifWriter.h"
#include "app/core/AppInfo.h"
#include "app/core/CommandLine.h"
#include "app/core/LogSession.h"
#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/ReadingReport.h"
#include "check/core/CrossCheck.h"
#include "check/core/CrossCheckReport.h"
#include "log/core/StationRules.h"
#include "platform/core/Errors.h"
#include "platform/core/FileTime.h"

namespace lumivex {

namespace {

// The check's window in minutes when --minutes is not given, and the folder the reports go to
// without --out.
constexpr int kDefaultMinutes = 3;
constexpr const char* kDefaultFolder = "crosscheck";

// Prints the problem and a hint to err and returns the usage status, so each parse failure is a
// single return.
int UsageError(std::ostream& err, const std::string& problem) {
    err << "lumivex: " << problem << "\nTry 'lumivex --help'.\n";
    return ExitStatus::Usage;
}

// The minutes of --minutes: a whole number from 0 on, digits only.
std::optional<int> Minutes(const std::string& text) {
    // Digits only rules out signs, spaces and "1e3"; five digits at most keeps stoi within int,
    // the largest being 99999. "007" gives 7.
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// Writes a report. Reports are made again by running the check again, so they are written
// plainly, without the log's care (a new file flushed to disk, then renamed over the old one),
// which would cost a flush of the disk for each of hundreds of reports. Throws FileError.
void WriteReport(const std::string& path, const std::vector<std::string>& lines) {
    // Binary mode, so the "\r\n" ends added below reach the file unchanged.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw FileError(WithCause(std::string(ErrorMsg::CannotCreateFile), errno), path);
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // errno is saved before fclose, which can overwrite it; when only the close fails, the close's
    // own errno is reported. The file is closed either way.
    const int writeError = written ? 0 : errno;
    if (std::fclose(file) != 0 || !written) {
        throw FileError(
            WithCause(std::string(ErrorMsg::StreamWriteError), writeError ? writeError : errno));
    }
}

// A log as the cross-check takes it: read as File > Open reads it, with what the reader says of
// the file, the category its header claims and the time the file was written. Throws
// FileError when it cannot be read.
SubmittedLog SubmittedFile(const std::string& fileName) {
    SubmittedLog submitted;
    submitted.fileName = fileName;
    LogSession session;
    // A throwaway session reads the file as the window would; its station and rows are then copied
    // into the submitted log, and the session ends with the function.
    LogSession::Loaded loaded = session.open(fileName);
    submitted.notALog = loaded.reading.notALog;
    submitted.category = ClaimedCategoryOf(loaded.lines);
    submitted.fileTime = FileModifiedTime(fileName);
    submitted.log.setStation(session.log().station());
    submitted.log.replaceRows(session.log().rows(), session.log().rowCount());
    return submitted;
}

}  // namespace

HeldLines AdifOf(const LogDocument& log, std::chrono::system_clock::time_point now) {
    return AdifLines(log, AdifCreator{kProgramName, kProgramVersion, now});
}

std::string ProposedAdifFileName(const std::string& callsign) {
    return FileNameSafe(callsign) + ".adi";
}

int ExportAdif(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               std::chrono::system_clock::time_point now, Terminals terminals) {
    if (arguments.size() != 1) {
        return UsageError(err, "adif needs exactly one log");
    }
    const std::string& fileName = arguments.front();
    try {
        ReadingReport reading;
        const LogDocument log = OpenedLog(fileName, &reading);
        // told is true when something was said on err about how the file read; such a log is still
        // exported but ends with LogProblem.
        const bool told = ToldWhatTheFileIs(err, fileName, reading, terminals.errors);
        if (!reading.notALog.empty()) {
            return ExitStatus::LogProblem;
        }
        // The bytes of the file "Export ADIF..." writes, line ends included.
        const HeldLines lines = AdifOf(log, now);
        for (const std::string_view line : lines.views()) {
            out << (terminals.output ? EscapedForTerminal(line) : std::string(line)) << "\r\n";
        }
        return told ? ExitStatus::LogProblem : ExitStatus::Success;
    } catch (const Error& error) {
        ReportFailure(err, fileName, error, terminals.errors);
        return ExitStatus::LogProblem;
    }
}

int CrossCheckLogs(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                   Terminals terminals) {
    CrossCheckOptions options;
    options.minutes = kDefaultMinutes;
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> to;
    bool html = false;
    std::string folder = kDefaultFolder;
    std::vector<std::string> fileNames;
    // Options and file names may come in any order; an option with a value takes the next
    // argument, so "--minutes 5 a.log" sets 5 and reads a.log.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--html") {
            html = true;
            continue;
        }
        if (argument == "--minutes" || argument == "--out" || argument == "--from" ||
            argument == "--to") {
            if (i + 1 == arguments.size()) {
                return UsageError(err, "crosscheck: " + argument + " needs a value");
            }
            const std::string& value = arguments[++i];
            if (argument == "--out") {
                folder = value;
            } else if (argument == "--minutes") {
                const std::optional<int> given = Minutes(value);
                if (!given) {
                    return UsageError(
                        err, "crosscheck: --minutes takes a whole number, not '" + value + "'");
                }
                options.minutes = *given;
            } else {
                // --from and --to share this parse; the ternary after it picks which of the two
                // receives the minute.
                const std::optional<std::int64_t> minute = MinuteOfUtc(value);
                if (!minute) {
                    return UsageError(err, "crosscheck: " + argument +
                                               " takes a UTC time as 2026-12-05T1800 or "
                                               "'2026-12-05 18:00', not '" +
                                               value + "'");
                }
                (argument == "--from" ? from : to) = minute;
            }
        } else if (argument.starts_with("--")) {
            return UsageError(err, "crosscheck: unknown option '" + argument + "'");
        } else {
            fileNames.push_back(argument);
        }
    }
    if (fileNames.empty()) {
        return UsageError(err, "crosscheck needs at least one log");
    }
    if (from || to) {
        if (!from || !to) {
            return UsageError(err, "crosscheck: --from and --to go together");
        }
        if (*to < *from) {
            return UsageError(err, "crosscheck: the period ends before it begins");
        }
        options.period = ContestPeriod{*from, *to};
    }

    int status = ExitStatus::Success;
    std::vector<SubmittedLog> logs;
    logs.reserve(fileNames.size());
    // The files that could not be read, for the end of results.txt as well.
    std::vector<std::string> notRead;
    for (const std::string& fileName : fileNames) {
        try {
            logs.push_back(SubmittedFile(fileName));
        } catch (const Error& error) {
            // The failure is formatted once into a string: that text goes to results.txt, and to
            // err as well unless err is a terminal, where it is reported again escaped.
            std::ostringstream line;
            ReportFailure(line, fileName, error);
            // The file gets the name as it is; the terminal gets it escaped.
            if (terminals.errors) {
                ReportFailure(err, fileName, error, true);
            } else {
                err << line.str();
            }
            // The first failure adds a blank line and the heading, so results.txt gains the
            // section only when something was not read.
            if (notRead.empty()) {
                notRead = {"", "Not read:"};
            }
            // Indented two spaces and without its last character, since WriteReport adds a line
            // end to each line.
            notRead.push_back("  " + line.str().substr(0, line.str().size() - 1));
            status = ExitStatus::LogProblem;
        }
    }
    const CrossCheckResult result = CrossCheck(logs, options);
    for (const LeftOutLog& left : result.leftOut) {
        // left.log indexes logs, the files that were read, not fileNames.
        err << FileNameFor(terminals.errors, logs[static_cast<std::size_t>(left.log)].fileName)
            << ": left out: " << LogTextFor(terminals.errors, left.reason) << '\n';
        status = ExitStatus::LogProblem;
    }

    const std::filesystem::path path(folder);
    std::error_code made;
    // A failure here is held in made and not reported; a folder that cannot be made shows up as
    // the first report that cannot be written.
    std::filesystem::create_directories(path, made);
    const std::vector<std::string> table = ResultsTable(result);
    std::vector<std::string> results = table;
    const std::vector<std::string> leftOut = LeftOutLines(result, logs);
    results.insert(results.end(), leftOut.begin(), leftOut.end());
    results.insert(results.end(), notRead.begin(), notRead.end());
    // The first file that cannot be written ends the writing.
    const auto write = [&](const std::string& name, const std::vector<std::string>& lines) {
        const std::string fileName = (path / name).string();
        try {
            WriteReport(fileName, lines);
            return true;
        } catch (const Error& error) {
            ReportFailure(err, fileName, error, terminals.errors);
            return false;
        }
    };
    // One report per checked log before the summaries; on the first failed write the command stops
    // with LogProblem and the table is never printed.
    for (const CheckedLog& log : result.logs) {
        if (!write(ReportFileName(log), LogReport(result, logs, log))) {
            return ExitStatus::LogProblem;
        }
    }
    // Short-circuit order: results.txt, then results.csv, then results.html only with --html.
    if (!write("results.txt", results) || !write("results.csv", ResultsCsv(result)) ||
        (html && !write("results.html", ResultsHtml(result, logs)))) {
        return ExitStatus::LogProblem;
    }
    for (const std::string& line : table) {
        // The table holds the callsigns of the logs: nothing of them may steer the terminal.
        out << LogTextFor(terminals.output, line) << '\n';
    }
    // Success only when every file was read and no log was left out; otherwise LogProblem, though
    // all reports were written.
    return status;
}

}  // namespace lumivex
