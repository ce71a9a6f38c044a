#include "cabrillo/core/Backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "platform/core/Errors.h"

namespace lumivex {
namespace {

namespace fs = std::filesystem;

// A log as the writer writes it, with `qsos` QSO lines.
std::string WrittenLog(int qsos) {
    StationData station;
    station.contest = "NRAU CW";
    station.callsign = "OH2ABC";
    station.mode = "CW";
    station.date = "2017-09-23";
    LogDocument grid;
    grid.setRowCount(qsos);
    for (int row = 0; row < qsos; ++row) {
        grid.setCell(1, row, "3510");
        grid.setCell(2, row, "1805");
        grid.setCell(6, row, "OH1A" + std::to_string(row));
        grid.setCell(9, row, "UU");
    }
    std::vector<std::string> lines;
    grid.setStation(station);
    BuildCabrilloLog(grid, lines);
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// 2017-09-23 18:05:09 local time, for the name of the damaged copy.
std::time_t FixedTime() {
    std::tm local{};
    local.tm_year = 117;
    local.tm_mon = 8;
    local.tm_mday = 23;
    local.tm_hour = 18;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

Backup::Start StartWith(const std::string& path) {
    Backup backup(path, FixedTime);
    return backup.ReadAtStart();
}

TEST(cabrillo_Backup, StartJudgesWhatItRead) {
    const std::string log300 = WrittenLog(300);
    std::string cut = log300;
    std::size_t qso149 = 0;
    for (int i = 0; i < 149; ++i) {
        qso149 = cut.find("QSO:", qso149 + 1);
    }
    cut[qso149] = '\0';
    std::string tenTokens = "START-OF-LOG: 3.0\r\n";
    std::string twelveTokens = tenTokens;
    std::string sevenTokens = tenTokens;
    for (int i = 0; i < 6; ++i) {
        tenTokens += "QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 OH1AA 599 012\r\n";
        sevenTokens += "QSO: 3510 CW 2017-09-23 1805 OH2ABC OH1AA 599\r\n";
        twelveTokens += "QSO: 3510 CW 2017-09-23 1805 OH2ABC 599 001 KE OH1AA 599 012 UU\r\n";
    }
    std::string randomBytes;
    for (int i = 0; i < 4096; ++i) {
        randomBytes += static_cast<char>(1 + (i * 7919 + 13) % 255);
    }

    struct Case {
        const char* name;
        std::string bytes;
        BackupFinding finding;
    };
    const Case cases[] = {
        {"a written log", WrittenLog(3), {BackupCondition::Whole, "", 3}},
        {"an empty file", "", {BackupCondition::Whole, "", 0}},
        {"twelve tokens of another program", twelveTokens, {BackupCondition::Whole, "", 6}},
        {"a NUL byte in QSO 149", cut, {BackupCondition::Damaged, "a NUL byte cut it short", 148}},
        {"random bytes",
         randomBytes,
         {BackupCondition::Damaged,
          "it is no Cabrillo log: it holds neither a START-OF-LOG: nor a QSO: line", 0}},
        {"blank lines only",
         "\r\n\r\n",
         {BackupCondition::Damaged,
          "it is no Cabrillo log: it holds neither a START-OF-LOG: nor a QSO: line", 0}},
        {"ten tokens of another contest",
         tenTokens,
         {BackupCondition::Damaged, "6 of its 6 QSOs were in another layout, read by field", 6}},
        {"seven tokens",
         sevenTokens,
         {BackupCondition::Damaged,
          "6 of its 6 QSOs fit no known layout and were cut at fixed columns", 6}},
        {"UTF-16 with its mark",
         std::string("\xff\xfeS\0T\0A\0R\0T\0-\0", 12),
         {BackupCondition::Damaged, "it is no Cabrillo log: it is text in UTF-16", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        PutBytes(folder.file("Bak.log"), c.bytes);
        const Backup::Start start = StartWith(folder.file("Bak.log"));
        EXPECT_EQ(start.finding, c.finding);
        EXPECT_EQ(start.log.rows.count, std::max<int>(static_cast<int>(c.finding.qsosLoaded), 1));
        EXPECT_EQ(BackupNotice("Bak.log", start.finding).empty(),
                  c.finding.condition == BackupCondition::Whole);
    }
}

TEST(cabrillo_Backup, StartWithoutAReadableFile) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    EXPECT_EQ(StartWith(path).finding, BackupFinding{});  // missing: nothing to tell

    // A link to itself cannot be opened, even by root, for whom permission bits do not count.
    fs::create_symlink("Bak.log", path);
    EXPECT_EQ(
        StartWith(path).finding,
        (BackupFinding{BackupCondition::Unopenable,
                       "Cannot open file " + path + ". Too many levels of symbolic links", 0}));
    fs::remove(path);

    fs::create_directory(path);
    EXPECT_EQ(StartWith(path).finding, (BackupFinding{BackupCondition::NotAFile, "a folder", 0}));
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(StartWith(path).finding, (BackupFinding{BackupCondition::NotAFile, "a pipe", 0}));
    EXPECT_EQ(BackupNotice("Bak.log", StartWith(path).finding),
              "The backup Bak.log cannot be used: it is a pipe. Nothing was loaded, and the log "
              "cannot be backed up on closing.");
}

TEST(cabrillo_Backup, FirstReplaceOfARunKeepsThePreviousFile) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    PutBytes(path, "START-OF-LOG: run 1\r\n");
    Backup backup(path, FixedTime);
    backup.ReadAtStart();
    EXPECT_EQ(backup.replace({"START-OF-LOG: run 2, close 1"}), path);
    EXPECT_EQ(backup.replace({"START-OF-LOG: run 2, close 2"}), path);
    EXPECT_EQ(Bytes(path), "START-OF-LOG: run 2, close 2\r\n");
    EXPECT_EQ(Bytes(path + ".prev"),
              "START-OF-LOG: run 1\r\n");  // one run back, not one close back
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"Bak.log", "Bak.log.prev"}));

    Backup nextRun(path, FixedTime);
    nextRun.ReadAtStart();
    nextRun.replace({"START-OF-LOG: run 3"});
    EXPECT_EQ(Bytes(path + ".prev"), "START-OF-LOG: run 2, close 2\r\n");
}

TEST(cabrillo_Backup, DamagedBackupIsCopiedOnceBeforeItIsReplaced) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    const std::string damaged = std::string("START-OF-LOG: 3.0\r\nQSO: x\0tail", 30);
    PutBytes(path, damaged);
    PutBytes(path + ".damaged-20170923-180509", "an earlier copy");
    Backup backup(path, FixedTime);
    EXPECT_EQ(backup.ReadAtStart().finding.condition, BackupCondition::Damaged);
    EXPECT_EQ(Bytes(path), damaged);  // reading changes nothing
    backup.replace({"new"});
    backup.replace({"newer"});

    EXPECT_EQ(backup.damagedCopy(), path + ".damaged-20170923-180509-2");
    EXPECT_EQ(Bytes(backup.damagedCopy()), damaged);
    EXPECT_EQ(Bytes(path + ".damaged-20170923-180509"), "an earlier copy");
    EXPECT_EQ(Bytes(path + ".prev"), damaged);
    EXPECT_EQ(Bytes(path), "newer\r\n");
    EXPECT_EQ(Names(folder.path()).size(), 4u);
}

TEST(cabrillo_Backup, FailedReplaceIsTriedAgainWhole) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    const std::string damaged = "no log at all";
    PutBytes(path, damaged);
    Backup backup(path, FixedTime);
    EXPECT_EQ(backup.ReadAtStart().finding.condition, BackupCondition::Damaged);
    const std::vector<std::string> log(1000, std::string(85, 'q'));
    try {
        const FileSizeLimit limit(4096);
        backup.replace(log);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Stream write error. File too large");
    }
    EXPECT_EQ(Bytes(path), damaged);
    backup.replace(log);
    EXPECT_EQ(Bytes(backup.damagedCopy()), damaged);
    EXPECT_EQ(Bytes(path + ".prev"), damaged);
    EXPECT_EQ(
        Names(folder.path()),
        (std::set<std::string>{"Bak.log", "Bak.log.damaged-20170923-180509", "Bak.log.prev"}));
}

TEST(cabrillo_Backup, BackupThatCannotBeOpenedIsNeverReplaced) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    fs::create_symlink("Bak.log", path);
    Backup backup(path, FixedTime);
    backup.ReadAtStart();
    EXPECT_EQ(backup.target(), path + ".new");
    PutBytes(path + ".new", "the log of the run before");
    EXPECT_EQ(backup.replace({"this run"}), path + ".new");
    EXPECT_EQ(Bytes(path + ".new"), "this run\r\n");
    EXPECT_EQ(Bytes(path + ".new.prev"), "the log of the run before");
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST(cabrillo_Backup, FolderNamedLikeTheBackupIsNeverWritten) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    fs::create_directory(path);
    Backup backup(path, FixedTime);
    backup.ReadAtStart();
    EXPECT_FALSE(backup.usable());
    try {
        backup.replace({"x"});
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path + ". Is a directory");
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"Bak.log"});
}

TEST(cabrillo_Backup, StartRemovesTemporariesOfProcessesThatHaveEnded) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string ended = std::to_string(child);
    const std::string running = std::to_string(::getpid());

    const TempFolder folder;
    const std::set<std::string> kept = {
        ".Bak.log.tmp-" + running + "-0",  // a save of this process
        ".other.log.tmp-" + ended + "-0",  // not the backup's
        ".Bak.log.tmp-x-1",                // not a temporary name
        "Bak.log.tmp-" + ended + "-1",     // not hidden
        "Bak.log",
    };
    const std::set<std::string> removed = {
        ".Bak.log.tmp-" + ended + "-0",
        ".Bak.log.tmp-" + ended + "-17",
        ".Bak.log.new.tmp-" + ended + "-2",
        ".Bak.log.prev.tmp-" + ended + "-3",
    };
    for (const auto& names : {kept, removed}) {
        for (const auto& name : names) {
            PutBytes(folder.file(name), "x");
        }
    }
    Backup backup(folder.file("Bak.log"), FixedTime);
    backup.ReadAtStart();
    EXPECT_EQ(Names(folder.path()), kept);
}

}  // namespace
}  // namespace lumivex
