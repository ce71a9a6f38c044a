// The commands that run without a window, against golden files: the score reports and the
// rewritten logs were each checked against the window (the window test of the command line).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/CommandLine.h"

namespace lumivex {
namespace {

std::string DataFile(const std::string& name) {
    return std::string(LUMIVEX_TEST_DATA) + "/" + name;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Both streams to a file or a pipe, unless `terminals` says otherwise.
Outcome RunWith(const std::vector<std::string>& arguments, Terminals terminals = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommand(arguments, out, err, terminals);
    return {status, out.str(), err.str()};
}

constexpr Terminals kTerminals = {.output = true, .errors = true};

TEST(app_CommandLine, ScorePrintsTheReportOfEachLogUnderItsName) {
    const std::vector<std::string> logs = {"finnish", "nrau", "other-logger"};
    std::vector<std::string> arguments = {"score"};
    std::string expected;
    for (const std::string& log : logs) {
        arguments.push_back(DataFile(log + ".log"));
        expected += DataFile(log + ".log") + ":\n" + ReadBytes(DataFile(log + ".score.txt"));
    }
    const Outcome run = RunWith(arguments);
    EXPECT_EQ(run.status, ExitStatus::Success);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

TEST(app_CommandLine, CabrilloPrintsTheLogAsTheProgramWritesIt) {
    const struct {
        const char* log;
        const char* written;
    } cases[] = {
        {"nrau.log", "nrau.log"},  // the program's own layout comes back byte for byte
        {"badfreq.log", "badfreq.log"},
        {"other-logger.log", "other-logger.cabrillo.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        const Outcome run = RunWith({"cabrillo", DataFile(c.log)});
        EXPECT_EQ(run.status, ExitStatus::Success);
        EXPECT_EQ(run.out, ReadBytes(DataFile(c.written)));
    }
}

// The problems of each log as Check Log... finds them, under the name the log was given by.
TEST(app_CommandLine, CheckListsTheProblemsOfEachLog) {
    const struct {
        const char* log;
        int status;  // an error makes it 1; warnings alone do not
    } cases[] = {
        {"finnish", ExitStatus::Success},      {"nrau", ExitStatus::Success},
        {"other-logger", ExitStatus::Success}, {"badfreq", ExitStatus::LogProblem},
        {"problems", ExitStatus::LogProblem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        const std::string name = std::string(c.log) + ".log";
        Outcome run = RunWith({"check", DataFile(name.c_str())});
        EXPECT_EQ(run.status, c.status);
        // The golden files name the log as given in its own folder.
        for (std::size_t at; (at = run.out.find(DataFile(name.c_str()))) != std::string::npos;) {
            run.out.replace(at, DataFile(name.c_str()).size(), name);
        }
        EXPECT_EQ(run.out, ReadBytes(DataFile((std::string(c.log) + ".check.txt").c_str())));
    }
}

TEST(app_CommandLine, ProblemsGoToTheErrorStreamWithTheBoxTexts) {
    const std::string missing = DataFile("missing.log");
    const std::string badFrequency = DataFile("badfreq.log");
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {{"score", missing},
         ExitStatus::LogProblem,
         "Cannot open file " + missing + ". No such file or directory.\n"},
        {{"cabrillo", missing},
         ExitStatus::LogProblem,
         "Cannot open file " + missing + ". No such file or directory.\n"},
        {{"score", badFrequency},
         ExitStatus::LogProblem,
         badFrequency + ": 'ABC' is not a valid integer value.\n"},
        {{"score"}, ExitStatus::Usage, "lumivex: score needs at least one log\n"},
        {{"check", missing},
         ExitStatus::LogProblem,
         "Cannot open file " + missing + ". No such file or directory.\n"},
        {{"cabrillo", missing, missing},
         ExitStatus::Usage,
         "lumivex: cabrillo needs exactly one log\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + std::to_string(c.arguments.size()));
        const Outcome run = RunWith(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(run.out, "");
    }

    // A log that cannot be scored does not hide the reports of the others.
    const Outcome run = RunWith({"score", badFrequency, DataFile("nrau.log")});
    EXPECT_EQ(run.status, ExitStatus::LogProblem);
    EXPECT_NE(run.out.find("Total: 2240"), std::string::npos);
}

TEST(app_CommandLine, HelpVersionAndWhatStartsTheWindow) {
    EXPECT_EQ(RunWith({"--version"}).out, "Lumivex 0.50 beta\n");
    const Outcome help = RunWith({"--help"});
    EXPECT_EQ(help.status, ExitStatus::Success);
    EXPECT_EQ(help.out.rfind("Usage: lumivex", 0), 0u);
    // Each command answers --help (or -h, before or after its logs) with its own usage.
    for (const std::string command : {"score", "check", "cabrillo", "adif", "crosscheck"}) {
        for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
                 {command, "--help"}, {command, "missing.log", "-h"}}) {
            SCOPED_TRACE(arguments.back() + " of " + command);
            const Outcome run = RunWith(arguments);
            EXPECT_EQ(run.status, ExitStatus::Success);
            EXPECT_EQ(run.out.rfind("Usage: lumivex " + command + " ", 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }

    EXPECT_TRUE(IsCommand(std::vector<std::string>{"score"}));
    EXPECT_TRUE(IsCommand(std::vector<std::string>{"check"}));
    EXPECT_FALSE(IsCommand(std::vector<std::string>{}));
    EXPECT_FALSE(IsCommand(std::vector<std::string>{"contest.log"}));  // a file for the window
    EXPECT_FALSE(IsCommand(std::vector<std::string>{"./score"}));
}

std::string WriteTemporary(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Each command says on the error stream when a file is no Cabrillo log or was not read whole,
// and ends with 1; `cabrillo` and `adif` still print what they read, `score`, `check` and
// `adif` skip a non-log.
TEST(app_CommandLine, FilesThatAreNoLogOrNotReadWholeAreNamed) {
    const std::string qso =
        "QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   KE OH1AA        599   012   UU\r\n";
    std::string utf16;
    for (const char c : "START-OF-LOG: 3.0\r\n" + qso) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::string foreign =
        "START-OF-LOG: 3.0\r\nCALLSIGN: SQ9E\r\n"
        "QSO: 14025 CW 2017-05-27 0001 SQ9E          599 0001   OH2XYZ        599 0042\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::string said;
    } files[] = {
        {"empty.log", "", "not a Cabrillo log: it holds neither a START-OF-LOG: nor a QSO: line"},
        {"utf16.log", "\xff\xfe" + utf16, "not a Cabrillo log: it is text in UTF-16"},
        {"foreign.log", foreign, "not read whole: 1 of its 1 QSO was in another layout"},
    };
    for (const auto& file : files) {
        const std::string path = WriteTemporary(file.name, file.bytes);
        for (const char* command : {"score", "cabrillo", "check", "adif"}) {
            SCOPED_TRACE(std::string(command) + " " + file.name);
            const Outcome run = RunWith({command, path});
            EXPECT_EQ(run.status, ExitStatus::LogProblem);
            EXPECT_EQ(run.err.rfind(path + ": " + file.said, 0), 0u) << run.err;
            const bool printed = std::string(command) == "cabrillo" || file.said[4] == 'r';
            EXPECT_EQ(!run.out.empty(), printed);
        }
    }
    // Random bytes are no log to adif either.
    std::string noise;
    for (unsigned value = 12345; noise.size() < 3000;) {
        value = value * 1103515245 + 12345;
        noise += static_cast<char>((value >> 16) & 0xff);
    }
    const Outcome adif = RunWith({"adif", WriteTemporary("noise.log", noise)});
    EXPECT_EQ(adif.status, ExitStatus::LogProblem);
    EXPECT_NE(adif.err.find(": not a Cabrillo log: "), std::string::npos) << adif.err;
    EXPECT_EQ(adif.out, "");

    const Outcome cabrillo = RunWith({"cabrillo", WriteTemporary("foreign.log", foreign)});
    EXPECT_NE(cabrillo.out.find("QSO: 14025 CW 2017-05-27 0001 SQ9E         599  0001      "
                                "OH2XYZ       599  0042"),
              std::string::npos)
        << cabrillo.out;
}

// A log's control characters reach no terminal as they are: ESC, BEL and the rest are escaped.
// To a file or a pipe the bytes go as they are: `cabrillo` writes what Save As writes.
TEST(app_CommandLine, ControlCharactersOfALogArePrintedEscapedOnATerminal) {
    const std::string path = WriteTemporary(
        "control.log",
        "START-OF-LOG: 3.0\r\nCALLSIGN: OH2\x1b]0;owned\x07"
        "ABC\r\n"
        "QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   KE OH1\x1b"
        "[2J        599   012   "
        "UU\r\nQSO:  \x7f"
        "510 CW 2017-09-23 1805 OH2ABC       599   001   KE OH1AA        599   012   "
        "UU\r\n");
    for (const char* command : {"score", "cabrillo", "check"}) {
        SCOPED_TRACE(command);
        const Outcome run = RunWith({command, path}, kTerminals);
        for (const std::string& text : {run.out, run.err}) {
            for (const char c : text) {
                const auto code = static_cast<unsigned char>(c);
                EXPECT_TRUE(code >= 32 || c == '\n' || c == '\r') << static_cast<int>(code);
                EXPECT_NE(code, 127);
            }
        }
    }
    EXPECT_NE(
        RunWith({"cabrillo", path}, kTerminals).out.find("CALLSIGN: OH2\\x1b]0;owned\\x07ABC\r\n"),
        std::string::npos);
    EXPECT_NE(RunWith({"score", path}, kTerminals).err.find("'\\x7f510'"), std::string::npos);

    EXPECT_NE(RunWith({"cabrillo", path})
                  .out.find("CALLSIGN: OH2\x1b]0;owned\x07"
                            "ABC\r\n"),
              std::string::npos);
    EXPECT_NE(RunWith({"score", path})
                  .err.find("'\x7f"
                            "510'"),
              std::string::npos);
    EXPECT_NE(RunWith({"check", path}).out.find("OH1\x1b[2J"), std::string::npos);
}

// A file name's control characters (ESC, BEL, BS, CR, DEL, and those of UTF-8) reach no
// terminal as they are, wherever a command names the file; a pipe gets the name as it is.
TEST(app_CommandLine, FileNamesWithControlCharactersAreEscapedOnATerminal) {
    const std::string raw = "ctl\x1b]0;TITLE\x07\x08\r\x7f\xc2\x9b";
    const std::string escaped = "ctl\\x1b]0;TITLE\\x07\\x08\\x0d\\x7f\\xc2\\x9b";
    const std::string log = ReadBytes(DataFile("nrau.log"));
    const std::string path = WriteTemporary(raw + ".log", log);
    const std::string shown = ::testing::TempDir() + escaped + ".log";
    const std::string missing = ::testing::TempDir() + raw + "-missing.log";
    const std::string missingShown = ::testing::TempDir() + escaped + "-missing.log";
    const std::string noLog = WriteTemporary(raw + "-empty.log", "");
    const std::string noLogShown = ::testing::TempDir() + escaped + "-empty.log";
    const std::string second = WriteTemporary(raw + "-2.log", log);
    const std::string folder = ::testing::TempDir() + "crosscheck-names";
    const struct {
        std::vector<std::string> arguments;
        std::string terminal;  // on the output, or on the error stream
        std::string pipe;
    } cases[] = {
        {{"score", path}, shown + ":\n", path + ":\n"},
        {{"check", path}, shown + ": 0 errors", path + ": 0 errors"},
        {{"check", missing},
         "Cannot open file " + missingShown + ".",
         "Cannot open file " + missing + "."},
        {{"adif", noLog}, noLogShown + ": not a Cabrillo log", noLog + ": not a Cabrillo log"},
        // The log written first is the one left out: the second replaces it.
        {{"crosscheck", "--out", folder, path, second},
         shown + ": left out: ",
         path + ": left out: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Outcome onTerminal = RunWith(c.arguments, kTerminals);
        EXPECT_NE((onTerminal.out + onTerminal.err).find(c.terminal), std::string::npos)
            << onTerminal.out << onTerminal.err;
        for (const std::string& text : {onTerminal.out, onTerminal.err}) {
            EXPECT_EQ(text.find_first_of("\x1b\x07\x08\x7f"), std::string::npos) << text;
        }
        const Outcome toPipe = RunWith(c.arguments);
        EXPECT_NE((toPipe.out + toPipe.err).find(c.pipe), std::string::npos)
            << toPipe.out << toPipe.err;
    }
}

// Every byte at every place of a text of more than two words of eight bytes, as the escape
// tests whole words at once: the control characters and the five bytes that Windows-1252
// leaves undefined are escaped wherever they stand, every other byte is kept.
TEST(app_CommandLine, EscapesEachControlByteWhereverItStands) {
    const std::string undefined = "\x81\x8d\x8f\x90\x9d";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const bool escaped = code < 32 || code == 127 || undefined.find(c) != std::string::npos;
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", code);
        for (std::size_t at = 0; at < 17; ++at) {
            std::string text(17, 'A');
            text[at] = c;
            const std::string expected =
                escaped ? text.substr(0, at) + hex + text.substr(at + 1) : text;
            ASSERT_EQ(EscapedForTerminal(text), expected) << "byte " << code << " at " << at;
        }
    }
}

// The window's wrong usage is found before Qt starts: any option Qt and the window do not know.
TEST(app_CommandLine, WindowUsageProblems) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> problem;
    } cases[] = {
        {{}, std::nullopt},
        {{"contest.log"}, std::nullopt},
        {{"-style", "fusion", "contest.log"}, std::nullopt},
        {{"--platform=offscreen", "-reverse", "contest.log"}, std::nullopt},
        {{"-qwindowgeometry", "640x480"}, std::nullopt},
        {{"--helpx"}, "unknown option '--helpx'"},
        {{"contest.log", "-x"}, "unknown option '-x'"},
        {{"-style"}, "option '-style' needs a value"},
        {{"a.log", "b.log"}, "the window opens one file at most"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowUsageProblem(c.arguments), c.problem);
    }
}

}  // namespace
}  // namespace lumivex
