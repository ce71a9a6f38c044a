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

// The targets of the links of a page, in their order.
std::vector<std::string> Links(const std::string& page) {
    std::vector<std::string> links;
    const std::string href = "<a href=\"";
    for (std::size_t at = page.find(href); at != std::string::npos; at = page.find(href, at)) {
        at += href.size();
        links.push_back(page.substr(at, page.find('"', at) - at));
    }
    return links;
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
        {{"crosscheck", "--from", "2017-09-23T18:00", "--to", "2017-09-23T1900", log},
         "lumivex: crosscheck: --from takes a UTC time as 2026-12-05T1800 or '2026-12-05 "
         "18:00', not '2017-09-23T18:00'\n"},
        {{"crosscheck", "--from", "2017-09-23T1800", log},
         "lumivex: crosscheck: --from and --to go together\n"},
        {{"crosscheck", "--from", "2017-09-23T1800", "--to", "2017-09-23 17:59", log},
         "lumivex: crosscheck: the period ends before it begins\n"},
        {{"crosscheck", log, "--to"}, "lumivex: crosscheck: --to needs a value\n"},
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

// Files that are no log, a log sent twice, the contest period and the results page, as an
// organiser gets them from the command line.
TEST(app_LogExchange, CrosscheckLeavesOutJunkAndOlderLogsAndChecksThePeriod) {
    const TempFolder folder;
    const InFolder inFolder(folder.path());
    PutBytes("empty.log", "");
    PutBytes("binary.log", std::string("\x00\x01\x02\xffPK\x03\x04", 8));
    const std::string oh1aa = Bytes(DataFile("crosscheck/oh1aa.log"));
    PutBytes("new.log", oh1aa);
    // An older log of OH1AA, given last, without its QSO with OH2BB.
    PutBytes("old.log", Replaced(oh1aa, "QSO:  3510 CW 2017-09-23 1800", "X-QSO: 3510"));
    std::filesystem::last_write_time(
        "old.log", std::filesystem::last_write_time("new.log") - std::chrono::hours(48));
    const Outcome run = RunWith(
        {"crosscheck", "--from", "2017-09-23T1800", "--to", "2017-09-23 18:20", "--html", "--out",
         "out", "empty.log", "new.log", "binary.log", DataFile("crosscheck/oh2bb.log"), "old.log"});
    EXPECT_EQ(run.status, ExitStatus::LogProblem);
    const char* const kEmpty =
        "not a Cabrillo log: it holds neither a START-OF-LOG: nor a QSO: line";
    EXPECT_EQ(run.err, std::string("empty.log: left out: ") + kEmpty +
                           "\nbinary.log: left out: " + kEmpty +
                           "\nold.log: left out: replaced by new.log, a later log of the same "
                           "call\n");

    const std::string results = Bytes("out/results.txt");
    EXPECT_NE(results.find("2 logs, QSOs matched within 3 minutes\r\n"
                           "Contest period: 2017-09-23 18:00 to 2017-09-23 18:20 UTC\r\n"),
              std::string::npos)
        << results;
    const std::string report = Bytes("out/OH1AA.txt");
    EXPECT_NE(report.find("QSO 7: out of time (2017-09-23 18:25 is outside the contest period)"),
              std::string::npos)
        << report;
    // The QSO with OH2BB that only the newer log has is confirmed, and kept out of the report.
    EXPECT_EQ(report.find("QSO 1:"), std::string::npos) << report;
    EXPECT_NE(report.find("QSOs: 1 confirmed,"), std::string::npos) << report;

    // Every checked log has one link on the page, to its report beside it.
    const std::vector<std::string> links = Links(Bytes("out/results.html"));
    EXPECT_EQ(links, (std::vector<std::string>{"OH2BB.txt", "OH1AA.txt"}));
    for (const std::string& link : links) {
        EXPECT_TRUE(std::filesystem::exists("out/" + link)) << link;
    }

    // Without the period, results.txt says it was not checked, and no page is written.
    EXPECT_EQ(RunWith({"crosscheck", "--out", "plain", "new.log"}).status, ExitStatus::Success);
    EXPECT_NE(Bytes("plain/results.txt").find("The contest period was not checked.\r\n"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("plain/results.html"));
}

}  // namespace
}  // namespace lumivex
