#include "app/core/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>

#include "app/core/AppInfo.h"
#include "app/core/LogExchange.h"
#include "app/core/LogSession.h"
#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/ReadingReport.h"
#include "cabrillo/core/TagSearch.h"
#include "cabrillo/core/Utf8Text.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace {

// The size of the writes of a command's long output.
constexpr std::size_t kChunkBytes = 1 << 16;

// Lines for the output gathered into writes of kChunkBytes or so: a large log goes out in a few
// large writes and is never held whole as text.
class ChunkedOutput {
  public:
    explicit ChunkedOutput(std::ostream& out) : out_(out) { text_.reserve(kChunkBytes + 256); }

    // Where the next line is appended.
    std::string& text() { return text_; }
    // After each line: writes what has gathered once it is a chunk.
    void lineDone() {
        if (text_.size() >= kChunkBytes) {
            flush();
        }
    }
    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

  private:
    std::ostream& out_;
    std::string text_;
};

// Single-byte text of a log, for a terminal.
std::string ForTerminal(std::string_view text) {
    return Windows1252ToUtf8(EscapedForTerminal(text));
}

// The same appended to `out` for a stream that is a terminal or not (LogTextFor); text of
// printable ASCII, as nearly all is, goes as it is.
void AppendLogText(std::string& out, std::string_view text, bool terminal) {
    const auto special = std::find_if(text.begin(), text.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 32 || code >= 127;
    });
    const auto plain = static_cast<std::size_t>(special - text.begin());
    out.append(text.substr(0, plain));
    if (plain < text.size()) {
        out += LogTextFor(terminal, text.substr(plain));
    }
}

// The text of the window's error box for `error`: the message is single-byte text, a file name
// stays as the file system spells it.
std::string ErrorText(const std::exception& error, bool terminal) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (fileError == nullptr || fileError->pattern().find("%s") == std::string::npos) {
        return LogTextFor(terminal, ErrorBoxText(error.what()));
    }
    const std::string& pattern = fileError->pattern();
    const std::size_t at = pattern.find("%s");
    // The full stop follows the message's last character, whichever part holds it.
    const std::string boxText = ErrorBoxText(error.what());
    const bool fullStop = boxText.size() > std::string_view(error.what()).size();
    return LogTextFor(terminal, pattern.substr(0, at)) +
           FileNameFor(terminal, fileError->fileName()) +
           LogTextFor(terminal, pattern.substr(at + 2)) + (fullStop ? "." : "");
}

}  // namespace

std::string LogTextFor(bool terminal, std::string_view text) {
    return terminal ? ForTerminal(text) : Windows1252ToUtf8(text);
}

std::string FileNameFor(bool terminal, std::string_view fileName) {
    if (!terminal) {
        return std::string(fileName);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(fileName.size());
    const auto escape = [&shown](unsigned char code) {
        shown += "\\x";
        shown += kHex[code >> 4];
        shown += kHex[code & 15];
    };
    for (std::size_t at = 0; at < fileName.size(); ++at) {
        const auto code = static_cast<unsigned char>(fileName[at]);
        const auto next =
            at + 1 < fileName.size() ? static_cast<unsigned char>(fileName[at + 1]) : 0;
        if (code < 32 || code == 127) {
            escape(code);
        } else if (code == 0xc2 && next >= 0x80 && next <= 0x9f) {
            // A control character of UTF-8 (U+0080 to U+009F), such as the one-byte CSI.
            escape(code);
            escape(next);
            ++at;
        } else {
            shown += fileName[at];
        }
    }
    return shown;
}

void ReportFailure(std::ostream& err, const std::string& fileName, const Error& error,
                   bool terminal) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (fileError == nullptr || fileError->fileName() != fileName) {
        err << FileNameFor(terminal, fileName) << ": ";
    }
    err << ErrorText(error, terminal) << '\n';
}

bool ToldWhatTheFileIs(std::ostream& err, const std::string& fileName, const ReadingReport& report,
                       bool terminal) {
    if (!report.notALog.empty()) {
        err << FileNameFor(terminal, fileName) << ": not a Cabrillo log: " << report.notALog
            << '\n';
    }
    if (!report.notWhole.empty()) {
        err << FileNameFor(terminal, fileName)
            << ": not read whole: " << LogTextFor(terminal, JoinedClauses(report.notWhole)) << '\n';
    }
    return !report.whole();
}

namespace {

void WriteLines(std::ostream& out, const std::vector<std::string>& lines, bool terminal) {
    for (const std::string& line : lines) {
        out << LogTextFor(terminal, line) << '\n';
    }
}

// Opens the log in `session` as File > Open does, after telling on `err` what the file is when
// it is not a whole log (then `status` becomes LogProblem). The file's lines; nothing when the
// file is no log.
std::optional<LogLines> OpenedAndTold(LogSession& session, const std::string& fileName,
                                      std::ostream& err, bool terminal, int& status) {
    LogSession::Loaded loaded = session.open(fileName);
    if (ToldWhatTheFileIs(err, fileName, loaded.reading, terminal)) {
        status = ExitStatus::LogProblem;
    }
    if (!loaded.reading.notALog.empty()) {
        return std::nullopt;
    }
    return std::move(loaded.lines);
}

int Score(std::span<const std::string> logs, std::ostream& out, std::ostream& err,
          Terminals terminals) {
    int status = ExitStatus::Success;
    for (const std::string& fileName : logs) {
        try {
            LogSession session;
            if (!OpenedAndTold(session, fileName, err, terminals.errors, status)) {
                continue;
            }
            const std::vector<std::string> report = session.score();
            out << FileNameFor(terminals.output, fileName) << ":\n";
            WriteLines(out, report, terminals.output);
        } catch (const Error& error) {
            ReportFailure(err, fileName, error, terminals.errors);
            status = ExitStatus::LogProblem;
        }
    }
    return status;
}

int Cabrillo(const std::string& fileName, std::ostream& out, std::ostream& err,
             Terminals terminals) {
    try {
        // The bytes of the file the program would write, line ends included, in large writes;
        // what reads as it is, whatever the file was.
        LogSession session;
        const ReadingReport reading = session.startWithFile(fileName);
        ChunkedOutput chunked(out);
        // The lines go out as they are made: a large log is never held whole as text.
        // To a file or a pipe the bytes of the window's Save As; a terminal gets them escaped.
        session.forEachCabrilloLine([&](std::string_view line) {
            if (terminals.output) {
                AppendEscapedForTerminal(chunked.text(), line);
            } else {
                chunked.text() += line;
            }
            chunked.text() += "\r\n";
            chunked.lineDone();
        });
        chunked.flush();
        return ToldWhatTheFileIs(err, fileName, reading, terminals.errors) ? ExitStatus::LogProblem
                                                                           : ExitStatus::Success;
    } catch (const Error& error) {
        ReportFailure(err, fileName, error, terminals.errors);
        return ExitStatus::LogProblem;
    }
}

// Where the check's problems stand in a log file, counting lines from 1: the QSO lines, which
// the reader puts into rows 0, 1, ... in their order, and the header tags of the station
// fields. A problem whose line the file lacks stands on line 1.
class ProblemLines {
  public:
    explicit ProblemLines(const LogLines& lines) : lines_(lines) {
        int number = 1;
        for (const std::string_view line : lines) {
            if (HoldsTag(line, kQsoTag)) {
                qsoLines_.push_back(number);
            }
            ++number;
        }
    }

    int lineOf(const Problem& problem) const {
        if (problem.row != Problem::kStationRow) {
            return qsoLine(problem.row).value_or(kFirstLine);
        }
        switch (problem.field) {
            case StationField::Contest:
                return tagLine("CONTEST:");
            case StationField::Callsign:
                return tagLine("CALLSIGN:");
            case StationField::Mode:
                // The mode comes from the first QSO line, or from the contest the reader knows.
                return qsoLine(0).value_or(tagLine("CONTEST:"));
            case StationField::Name:
                return tagLine("NAME:");
            case StationField::Address1:
            case StationField::Address2:
            case StationField::Address3:
                return tagLine("ADDRESS:", Nth(problem.field, StationField::Address1));
            case StationField::Email:
                return tagLine("EMAIL:");
            case StationField::Soapbox1:
            case StationField::Soapbox2:
            case StationField::Soapbox3:
            case StationField::Soapbox4:
                return tagLine("SOAPBOX:", Nth(problem.field, StationField::Soapbox1));
            case StationField::Date:
                return qsoLine(0).value_or(kFirstLine);
            case StationField::None:
                break;
        }
        return kFirstLine;
    }

  private:
    static constexpr int kFirstLine = 1;

    static int Nth(StationField field, StationField first) {
        return static_cast<int>(field) - static_cast<int>(first);
    }

    std::optional<int> qsoLine(int row) const {
        if (row < 0 || static_cast<std::size_t>(row) >= qsoLines_.size()) {
            return std::nullopt;
        }
        return qsoLines_[static_cast<std::size_t>(row)];
    }

    // The line of the nth line holding `tag` (n from 0), as the reader takes them.
    int tagLine(std::string_view tag, int nth = 0) const {
        int number = 1;
        for (const std::string_view line : lines_) {
            if (HoldsTag(line, tag) && nth-- == 0) {
                return number;
            }
            ++number;
        }
        return kFirstLine;
    }

    const LogLines& lines_;
    std::vector<int> qsoLines_;
};

// The problems of each log, one a line, and a summary line per log. Warnings alone leave the
// exit status at success.
int Check(std::span<const std::string> logs, std::ostream& out, std::ostream& err,
          Terminals terminals) {
    int status = ExitStatus::Success;
    for (const std::string& fileName : logs) {
        try {
            LogSession session;
            const std::optional<LogLines> lines =
                OpenedAndTold(session, fileName, err, terminals.errors, status);
            if (!lines) {
                continue;
            }
            const ProblemLines where(*lines);
            int errors = 0;
            int warnings = 0;
            // The lines go out in large writes: a large log can have a problem in nearly every
            // row.
            // The file name as the file system spells it, the rest as the log's text.
            const std::string shownName = FileNameFor(terminals.output, fileName);
            std::string line;
            ChunkedOutput chunked(out);
            const int qsos = session.forEachProblem([&](const Problem& problem) {
                (problem.severity == Problem::Severity::Error ? errors : warnings) += 1;
                line.clear();
                AppendProblemLine(line, {}, where.lineOf(problem), problem);
                chunked.text() += shownName;
                AppendLogText(chunked.text(), line, terminals.output);
                chunked.text() += '\n';
                chunked.lineDone();
            });
            chunked.flush();
            out << shownName
                << LogTextFor(terminals.output, CheckSummary({}, errors, warnings, qsos)) << '\n';
            if (errors > 0) {
                status = ExitStatus::LogProblem;
            }
        } catch (const Error& error) {
            ReportFailure(err, fileName, error, terminals.errors);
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

namespace {

// Besides characters below 32 and 127, the five bytes that Windows-1252 leaves undefined: they
// stand for control characters too.

constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t code = 0; code < escaped.size(); ++code) {
        escaped[code] = code < 32 || code == 127 || code == 0x81 || code == 0x8d || code == 0x8f ||
                        code == 0x90 || code == 0x9d;
    }
    return escaped;
}();

bool IsEscaped(char c) {
    return kEscaped[static_cast<unsigned char>(c)];
}

// How many characters at the start of `text` certainly need no escape: whole words of eight
// bytes of printable ASCII, tested eight at a time (a byte below 32, 127 or above marks its
// word, whose bytes are then tested one by one).
std::size_t PlainWords(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t below32 = (word - 32 * kOnes) & ~word;
        const std::uint64_t del = word ^ (127 * kOnes);
        const std::uint64_t is127 = (del - kOnes) & ~del;
        if (((below32 | is127 | word) & kHighBits) != 0) {
            break;
        }
    }
    return at;
}

}  // namespace

void AppendEscapedForTerminal(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Nearly every line holds nothing to escape and is copied as it is.
    const auto first = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(PlainWords(text)),
                                    text.end(), IsEscaped);
    out.append(text.begin(), first);
    for (const char c : text.substr(static_cast<std::size_t>(first - text.begin()))) {
        const auto code = static_cast<unsigned char>(c);
        if (IsEscaped(c)) {
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 15];
        } else {
            out += c;
        }
    }
}

std::string EscapedForTerminal(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscapedForTerminal(escaped, text);
    return escaped;
}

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
           "  crosscheck [--minutes N] [--out DIR] [--from UTC --to UTC] [--html] LOG...\n"
           "                  match the QSOs of all logs of a contest against each other (times\n"
           "                  N minutes apart at most, 3 unless given) and write a report of\n"
           "                  each log, results.txt and results.csv into DIR (crosscheck);\n"
           "                  QSOs outside the period from --from to --to (2026-12-05T1800 or\n"
           "                  '2026-12-05 18:00', both included) are out of time; --html writes\n"
           "                  results.html as well\n"
           "  --help          print this help\n"
           "  --version       print the version\n"
           "\n"
           "Exit status: 0 on success, 1 when a log cannot be read or scored or has an error,\n"
           "2 on wrong usage.\n";
}

std::optional<std::string> CommandUsageText(std::string_view command) {
    struct CommandHelp {
        std::string_view command;
        std::string_view text;
    };
    static constexpr CommandHelp kUsages[] = {
        {"score",
         "Usage: lumivex score LOG...\n"
         "Prints the report of the Score tab for each log.\n"},
        {"cabrillo",
         "Usage: lumivex cabrillo LOG\n"
         "Prints the log as the program writes it after reading LOG.\n"},
        {"check",
         "Usage: lumivex check LOG...\n"
         "Lists the errors and warnings of each log, as Check > Check Log... does.\n"},
        {"adif",
         "Usage: lumivex adif LOG\n"
         "Prints the log as ADIF, as File > Export ADIF... writes it.\n"},
        {"crosscheck",
         "Usage: lumivex crosscheck [--minutes N] [--out DIR] LOG...\n"
         "Matches the QSOs of all logs of a contest against each other (times N minutes\n"
         "apart at most, 3 unless given) and writes a report of each log, results.txt and\n"
         "results.csv into DIR (crosscheck).\n"},
    };
    for (const CommandHelp& usage : kUsages) {
        if (usage.command == command) {
            return std::string(usage.text) +
                   "\nExit status: 0 on success, 1 when a log cannot be read or scored or has an\n"
                   "error, 2 on wrong usage.\n";
        }
    }
    return std::nullopt;
}

std::optional<std::string> WindowUsageProblem(std::span<const std::string> arguments) {
    // Qt's own options, which QApplication takes out of the arguments; with one dash or two.
    static const std::array<std::string_view, 14> kWithValue = {
        "style",         "stylesheet", "platform",        "platformpluginpath",
        "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon",
        "qwindowtitle",  "session",    "display",         "geometry",
        "name",          "visual"};
    static const std::array<std::string_view, 9> kAlone = {
        "widgetcount", "reverse",       "testability", "nograb",    "dograb",
        "sync",        "qmljsdebugger", "dialogs",     "fontengine"};
    std::size_t files = 0;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (argument.size() < 2 || argument[0] != '-') {
            ++files;
            continue;
        }
        std::string_view option = std::string_view(argument).substr(argument[1] == '-' ? 2 : 1);
        const std::size_t equals = option.find('=');
        const bool hasValue = equals != std::string_view::npos;
        option = option.substr(0, equals);
        const auto known = [option](const auto& names) {
            return std::find(names.begin(), names.end(), option) != names.end();
        };
        if (known(kWithValue)) {
            at += hasValue ? 0 : 1;  // the value follows as the next argument
            if (at >= arguments.size()) {
                return "option '" + argument + "' needs a value";
            }
        } else if (!known(kAlone)) {
            return "unknown option '" + argument + "'";
        }
    }
    if (files > 1) {
        return "the window opens one file at most";
    }
    return std::nullopt;
}

bool IsCommand(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return false;
    }
    const std::string& first = arguments.front();
    return first == "score" || first == "cabrillo" || first == "check" || first == "adif" ||
           first == "crosscheck" || first == "--help" || first == "-h" || first == "--version";
}

int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               Terminals terminals) {
    return RunCommand(arguments, out, err, std::chrono::system_clock::now(), terminals);
}

int RunCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
               std::chrono::system_clock::time_point now, Terminals terminals) {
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
    // "--help" anywhere after a command asks for that command's usage, never names a log.
    if (std::find_if(logs.begin(), logs.end(), [](const std::string& argument) {
            return argument == "--help" || argument == "-h";
        }) != logs.end()) {
        if (const auto usage = CommandUsageText(command)) {
            out << *usage;
            return ExitStatus::Success;
        }
    }
    if (command == "score") {
        if (logs.empty()) {
            return Usage(err, "score needs at least one log");
        }
        return Score(logs, out, err, terminals);
    }
    if (command == "check") {
        if (logs.empty()) {
            return Usage(err, "check needs at least one log");
        }
        return Check(logs, out, err, terminals);
    }
    if (command == "cabrillo") {
        if (logs.size() != 1) {
            return Usage(err, "cabrillo needs exactly one log");
        }
        return Cabrillo(logs.front(), out, err, terminals);
    }
    if (command == "adif") {
        return ExportAdif(logs, out, err, now, terminals);
    }
    if (command == "crosscheck") {
        return CrossCheckLogs(logs, out, err, terminals);
    }
    return Usage(err, "unknown command '" + command + "'");
}

}  // namespace lumivex
