// `lumivex adif` and `lumivex crosscheck` against golden files: the ADIF of the command line's
// logs, read back field by field, and the cross-check of a small contest whose logs hold one
// QSO of each verdict.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../cabrillo/TempFolder.h"
#include "../support/AdifReader.h"
#include "app/core/CommandLine.h"
#include "app/core/LogSession.h"
#include "log/core/QsoColumns.h"
#include "platform/core/Text.h"
#include "platform/core/Windows1252.h"

namespace lumivex {
namespace {

using testing::AdifValue;

std::string DataFile(const std::string& name) {
    return std::string(LUMIVEX_TEST_DATA) + "/" + name;
}

// 2026-12-17 10:20:30 UTC, the time the golden files were made at.
const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days(std::chrono::year(2026) / 12 / 17) + std::chrono::hours(10) +
    std::chrono::minutes(20) + std::chrono::seconds(30);

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunWith(const std::vector<std::string>& arguments, Terminals terminals = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommand(arguments, out, err, kNow, terminals);
    return {status, out.str(), err.str()};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(app_LogExchange, AdifPrintsEveryWrittenQsoOfTheLog) {
    for (const std::string name : {"finnish", "nrau", "other-logger", "midnight-utf8"}) {
        SCOPED_TRACE(name);
        const Outcome run = RunWith({"adif", DataFile(name + ".log")});
        ASSERT_EQ(run.status, ExitStatus::Success) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, Bytes(DataFile(name + ".adi")));

        // Field by field against the log as File > Open puts it into the window.
        const testing::AdifFile adif = testing::ReadAdif(run.out);
        EXPECT_EQ(AdifValue(adif.header, "PROGRAMVERSION"), "0.50 beta");
        const LogDocument log = OpenedLog(DataFile(name + ".log"));
        std::size_t record = 0;
        for (int row = 0; row < log.rowCount(); ++row) {
            if (!IsWrittenRow(log, row)) {
                continue;
            }
            ASSERT_LT(record, adif.records.size());
            const testing::AdifFields& fields = adif.records[record++];
            // A cell as ADIF holds it: in ASCII, no field for an empty one.
            const auto field = [&](int column) -> std::optional<std::string> {
                const std::string text = Trim(ClosestAscii(log.cell(column, row)));
                return text.empty() ? std::nullopt : std::optional<std::string>(text);
            };
            const std::pair<const char*, int> kCellFields[] = {
                {"CALL", QsoColumn::Call},
                {"TIME_ON", QsoColumn::Time},
                {"RST_SENT", QsoColumn::RstSent},
                {"RST_RCVD", QsoColumn::RstReceived},
            };
            for (const auto& [name, column] : kCellFields) {
                EXPECT_EQ(AdifValue(fields, name), field(column)) << name << " of row " << row;
            }
            // MHz with three decimals: the kHz of the cell.
            const std::string megahertz = AdifValue(fields, "FREQ").value_or("0");
            EXPECT_EQ(std::stoi(Replaced(megahertz, ".", "")),
                      std::stoi(Trim(log.cell(QsoColumn::Frequency, row))))
                << "row " << row;
            EXPECT_EQ(AdifValue(fields, "STATION_CALLSIGN"), Trim(log.station().callsign));
        }
        EXPECT_EQ(record, adif.records.size());
    }
}

TEST(app_LogExchange, AdifProblemsGoToTheErrorStream) {
    const std::string missing = DataFile("missing.log");
    Outcome run = RunWith({"adif", missing});
    EXPECT_EQ(run.status, ExitStatus::LogProblem);
    EXPECT_EQ(run.err, "Cannot open file " + missing + ". No such file or directory.\n");
    EXPECT_EQ(run.out, "");
    run = RunWith({"adif"});
    EXPECT_EQ(run.status, ExitStatus::Usage);
    EXPECT_EQ(run.err.rfind("lumivex: adif needs exactly one log\n", 0), 0u);
}

const char* const kContestLogs[] = {"oh1aa.log", "oh2bb.log", "oh3cc.log", "oh4dd.log",
                                    "oh5ee.log"};

TEST(app_LogExchange, CrosscheckWritesTheGoldenReports) {
    const TempFolder folder;
    const std::string out = folder.file("reports");
    std::vector<std::string> arguments = {"crosscheck", "--out", out};
    for (const char* log : kContestLogs) {
        arguments.push_back(DataFile(std::string("crosscheck/") + log));
    }
    arguments.push_back(DataFile("crosscheck/missing.log"));
    const Outcome run = RunWith(arguments);

    // The reports name the logs as given; the golden files as they stand in their folder.
    const std::string given = DataFile("crosscheck/");
    EXPECT_EQ(run.status, ExitStatus::LogProblem);
    EXPECT_EQ(Replaced(run.err, given, ""),
              "Cannot open file missing.log. No such file or directory.\n"
              "oh5ee.log: left out: a log of NRAU CW, not of the contest checked\n");
    const std::string expected = DataFile("crosscheck/expected");
    EXPECT_EQ(Names(out), Names(expected));
    for (const std::string& name : Names(expected)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Replaced(Bytes(out + "/" + name), given, ""), Bytes(expected + "/" + name));
    }
    // The output shows the results table that results.txt begins with.
    const std::string table = Replaced(run.out, "\n", "\r\n");
    EXPECT_EQ(Bytes(expected + "/results.txt").substr(0, table.size()), table);
}

// Works in a folder of its own for as long as it lives.
class InFolder {
  public:
    explicit InFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(before_); }

  private:
    std::filesystem::path before_;
};

TEST(app_LogExchange, CrosscheckOptions) {
    const TempFolder folder;
    const InFolder inFolder(folder.path());
    const std::string log = DataFile("crosscheck/oh1aa.log");
    // The default folder, beside the one given with --minutes.
    Outcome run = RunWith({"crosscheck", log, DataFile("crosscheck/oh2bb.log")});
    EXPECT_EQ(run.status, ExitStatus::Success) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "crosscheck" / "results.csv"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "crosscheck" / "OH1AA.txt"));
    run = RunWith({"crosscheck", "--minutes", "0", "--out", "zero", log});
    EXPECT_EQ(run.status, ExitStatus::Success) << run.err;
    EXPECT_NE(Bytes(folder.file("zero/OH1AA.txt")).find("within 0 minutes"), std::string::npos);

    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } usage[] = {
        {{"crosscheck"}, "lumivex: crosscheck needs at least one log\n"},
        {{"crosscheck", "--minutes", "x3", log},
         "lumivex: crosscheck: --minutes takes a whole number, not 'x3'\n"},
        {{"crosscheck", log, "--out"}, "lumivex: crosscheck: --out needs a value\n"},
        {{"crosscheck", "--quiet", log}, "lumivex: crosscheck: unknown option '--quiet'\n"},
    };
    for (const auto& c : usage) {
        SCOPED_TRACE(c.err);
        run = RunWith(c.arguments);
        EXPECT_EQ(run.status, ExitStatus::Usage);
        EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err);
    }
    // A callsign that would steer the terminal is printed escaped in the results table on a
    // terminal, and as it is to a pipe.
    const std::string oh1aa = Bytes(log);
    PutBytes(folder.file("steering.log"),
             Replaced(oh1aa, "CALLSIGN: OH1AA", "CALLSIGN: OH1AA\x1b]0;owned\x07"));
    run = RunWith({"crosscheck", "--out", "steering", folder.file("steering.log")},
                  {.output = true, .errors = true});
    EXPECT_EQ(run.status, ExitStatus::Success) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_NE(run.out.find("OH1AA\\x1b]0;OWNED"), std::string::npos) << run.out;
    run = RunWith({"crosscheck", "--out", "steering", folder.file("steering.log")});
    EXPECT_NE(run.out.find("OH1AA\x1b]0;OWNED"), std::string::npos) << run.out;

    // A folder that cannot be made is reported, after the check.
    PutBytes(folder.file("taken"), "a file");
    run = RunWith({"crosscheck", "--out", "taken/reports", log});
    EXPECT_EQ(run.status, ExitStatus::LogProblem);
    EXPECT_NE(run.err.find("Cannot create file taken/reports/OH1AA.txt"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace lumivex
