/*
 * Unit tests that drive Backup in this process against real files in a TempFolder. Each test puts
 * bytes at Bak.log and its neighbours and builds a Backup on that path with FixedTime as its
 * clock, so that damaged-copy names are predictable. ReadAtStart always comes first and then one
 * or more replace calls, as OneRun shows. The tests then check the BackupFinding, the BackupNotice
 * text and the names and bytes left in the folder. The disk is the only state shared between one
 * Backup and the next.
 */
#include "cabrillo/core/Backup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "../support/Sanitizer.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "platform/core/Errors.h"
#include "platform/core/Progress.h"

namespace lumivex {
namespace {

namespace fs = std::filesystem;

// A log as the writer writes it, with `qsos` QSO lines.
std::string WrittenLog(int qsos) {
    // Fills columns 1, 2, 6 and 9 of each row, with a value in column 6 that differs per row.
    // BuildCabrilloLog then turns the grid into lines, so the text has exactly the writer's
    // layout.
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
    BuildCabrilloLog(grid, {}, lines);
    std::string text;
    for (const auto& line : lines) {
        // Carriage return and line feed after each line, matching the bytes that replace writes.
        text += line + "\r\n";
    }
    return text;
}

// 2017-09-23 18:05:09 local time, for the name of the damaged copy.
std::time_t FixedTime() {
    // tm_year counts from 1900 and tm_mon from 0, so 117 and 8 give 2017-09, which yields the
    // "20170923-180509" suffix expected below. tm_isdst -1 lets mktime decide daylight saving.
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

// A throwaway Backup, for tests that only look at what the start found.
Backup::Start StartWith(const std::string& path) {
    Backup backup(path, FixedTime);
    return backup.ReadAtStart();
}

TEST(cabrillo_Backup, StartJudgesWhatItRead) {
    const std::string log300 = WrittenLog(300);
    std::string cut = log300;
    // Each search begins one past the last match, so after 149 rounds qso149 is at the 149th
    // "QSO:". Overwriting its 'Q' leaves 148 whole QSOs, the count that case expects.
    std::size_t qso149 = 0;
    for (int i = 0; i < 149; ++i) {
        qso149 = cut.find("QSO:", qso149 + 1);
    }
    cut[qso149] = '\0';
    std::string tenTokens = "START-OF-LOG: 3.0\r\n";
    std::string twelveTokens = tenTokens;
    std::string sevenTokens = tenTokens;
    // After "QSO:" the lines hold ten, seven and twelve values. Twelve reads whole, ten reads by
    // field in another layout, and seven fits no layout and is cut at fixed columns.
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
    // The UTF-16 case passes its length, 12, because the embedded zero bytes would end a plain
    // C-string constructor early.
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
        // The grid always has at least one row: an empty start has 1 row, and the NUL case has
        // 148.
        EXPECT_EQ(start.log.rows.count, std::max<int>(static_cast<int>(c.finding.qsosLoaded), 1));
        // The notice is empty exactly when the backup was read whole, so a whole read puts nothing
        // on screen.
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
    // The cause names the full path and the system's error text.
    EXPECT_EQ(
        StartWith(path).finding,
        (BackupFinding{BackupCondition::Unopenable,
                       "Cannot open file " + path + ". Too many levels of symbolic links", 0}));
    // The name is cleared each time so that the next kind of entry can take it.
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

// One run's start and writes, as the window makes them.
void OneRun(const std::string& path, const std::vector<std::vector<std::string>>& writes) {
    // A backup that started readable is written in place, so each replace must return the path
    // itself and not .new.
    Backup backup(path, FixedTime);
    backup.ReadAtStart();
    for (const auto& lines : writes) {
        EXPECT_EQ(backup.replace(lines), path);
    }
}

TEST(cabrillo_Backup, GenerationsMoveOnlyWhenTheLogChanged) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    PutBytes(path, "START-OF-LOG: A\r\n");
    // Run 1 opens B by mistake; its autosave and its close write it.
    OneRun(path, {{"START-OF-LOG: B"}, {"START-OF-LOG: B", "CALLSIGN: OH2ABC"}});
    EXPECT_EQ(Bytes(path), "START-OF-LOG: B\r\nCALLSIGN: OH2ABC\r\n");
    EXPECT_EQ(Bytes(path + ".1"), "START-OF-LOG: A\r\n");  // one run back, not one write back
    // Idle runs write nothing and move nothing: A stays.
    const auto written = fs::last_write_time(path);
    for (int run = 0; run < 3; ++run) {
        OneRun(path, {{"START-OF-LOG: B", "CALLSIGN: OH2ABC"}});
    }
    EXPECT_EQ(fs::last_write_time(path), written);
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"Bak.log", "Bak.log.1"}));

    // Each run that changes the log keeps one generation; the sixth drops the oldest.
    for (char log = 'C'; log <= 'H'; ++log) {
        OneRun(path, {{std::string("START-OF-LOG: ") + log}});
    }
    EXPECT_EQ(Bytes(path), "START-OF-LOG: H\r\n");
    for (int n = 1; n <= Backup::kGenerations; ++n) {
        EXPECT_EQ(Bytes(path + "." + std::to_string(n)),
                  std::string("START-OF-LOG: ") + static_cast<char>('H' - n) + "\r\n");
    }
    EXPECT_EQ(Names(folder.path()).size(), 6u);

    // A generation taken away leaves a gap: the ones after it stay where they are.
    fs::remove(path + ".2");
    OneRun(path, {{"START-OF-LOG: I"}});
    EXPECT_EQ(Bytes(path + ".1"), "START-OF-LOG: H\r\n");
    EXPECT_EQ(Bytes(path + ".2"), "START-OF-LOG: G\r\n");
    EXPECT_EQ(Bytes(path + ".3"), "START-OF-LOG: E\r\n");
}

TEST(cabrillo_Backup, PrevOfAnEarlierVersionJoinsTheGenerations) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    PutBytes(path, "START-OF-LOG: last run\r\n");
    PutBytes(path + ".prev", "START-OF-LOG: the run before\r\n");
    // A changing run renames .prev into the numbered sequence behind .1, so .prev no longer exists
    // afterwards.
    OneRun(path, {{"START-OF-LOG: last run"}});  // unchanged: .prev stays as it is
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"Bak.log", "Bak.log.prev"}));
    OneRun(path, {{"START-OF-LOG: this run"}});
    EXPECT_EQ(Bytes(path + ".1"), "START-OF-LOG: last run\r\n");
    EXPECT_EQ(Bytes(path + ".2"), "START-OF-LOG: the run before\r\n");
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"Bak.log", "Bak.log.1", "Bak.log.2"}));
}

TEST(cabrillo_Backup, DamagedBackupIsCopiedOnceBeforeItIsReplaced) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    const std::string damaged = std::string("START-OF-LOG: 3.0\r\nQSO: x\0tail", 30);
    PutBytes(path, damaged);
    // This file takes the copy's usual name, so the new copy must get the "-2" suffix instead of
    // overwriting it.
    PutBytes(path + ".damaged-20170923-180509", "an earlier copy");
    Backup backup(path, FixedTime);
    EXPECT_EQ(backup.ReadAtStart().finding.condition, BackupCondition::Damaged);
    EXPECT_EQ(Bytes(path), damaged);  // reading changes nothing
    // Two writes in one run: the damaged bytes become .1 once, and the second write does not shift
    // them on. The four names at 862 show a single new copy.
    backup.replace({"new"});
    backup.replace({"newer"});

    EXPECT_EQ(backup.damagedCopy(), path + ".damaged-20170923-180509-2");
    EXPECT_EQ(Bytes(backup.damagedCopy()), damaged);
    EXPECT_EQ(Bytes(path + ".damaged-20170923-180509"), "an earlier copy");
    EXPECT_EQ(Bytes(path + ".1"), damaged);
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
    // 1000 lines of 85 bytes plus two line-end bytes each come to 87,000 bytes, far above the
    // 4096-byte limit set inside the try.
    const std::vector<std::string> log(1000, std::string(85, 'q'));
    try {
        const FileSizeLimit limit(4096);
        backup.replace(log);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Stream write error. File too large");
    }
    // The failed write leaves Bak.log untouched. The retry at 881, with no limit, redoes the copy,
    // the generation and the write, and leaves no other file.
    EXPECT_EQ(Bytes(path), damaged);
    backup.replace(log);
    EXPECT_EQ(Bytes(backup.damagedCopy()), damaged);
    EXPECT_EQ(Bytes(path + ".1"), damaged);
    EXPECT_EQ(Names(folder.path()),
              (std::set<std::string>{"Bak.log", "Bak.log.damaged-20170923-180509", "Bak.log.1"}));
}

TEST(cabrillo_Backup, BackupThatCannotBeOpenedIsNeverReplaced) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    fs::create_symlink("Bak.log", path);
    Backup backup(path, FixedTime);
    backup.ReadAtStart();
    // A backup that cannot be opened sends every write to .new. The earlier .new moves to .1, and
    // the link stays in place.
    EXPECT_EQ(backup.target(), path + ".new");
    PutBytes(path + ".new", "the log of the run before");
    EXPECT_EQ(backup.replace({"this run"}), path + ".new");
    EXPECT_EQ(Bytes(path + ".new"), "this run\r\n");
    EXPECT_EQ(Bytes(path + ".1"), "the log of the run before");
    EXPECT_TRUE(fs::is_symlink(path));
}

// A backup cut short by another program while the start reads it (here as the reader's progress
// comes) is kept as it is, as one that could not be read: the short read never replaces it.
TEST(cabrillo_Backup, BackupThatChangesWhileItIsReadIsNeverReplaced) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    // A log of 60,000 QSOs, so that the read reports progress at least once and the cut lands
    // mid-read.
    PutBytes(path, WrittenLog(60000));
    const std::size_t cut = fs::file_size(path) / 3;
    Backup backup(path, FixedTime);
    Backup::Start start;
    {
        bool cutDone = false;
        // cutDone becomes true only when truncate succeeds, so a failed cut is tried again on the
        // next progress call.
        const ProgressListening cutting([&](std::size_t, std::size_t) {
            if (!cutDone) {
                cutDone = ::truncate(path.c_str(), static_cast<off_t>(cut)) == 0;
            }
        });
        start = backup.ReadAtStart();
        // Without the cut the finding below would not test a change during the read.
        ASSERT_TRUE(cutDone);
    }
    EXPECT_EQ(start.finding,
              BackupFinding(BackupCondition::Unopenable, "it changed while it was read", 0));
    EXPECT_FALSE(start.loaded);
    EXPECT_EQ(backup.target(), path + ".new");
    const std::string cutBytes = Bytes(path);
    EXPECT_EQ(cutBytes.size(), cut);
    EXPECT_EQ(backup.replace({"this run"}), path + ".new");
    // The write went to .new, so the cut Bak.log keeps exactly its cut bytes.
    EXPECT_EQ(Bytes(path), cutBytes);
    EXPECT_NE(BackupNotice(path, start.finding).find("it changed while it was read"),
              std::string::npos);
}

// Sets the time a file was last written, `age` seconds before now.
void Age(const std::string& path, int age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age));
}

// The ages make .2 the newest file, then .1, .new and .prev. Since .2 does not read whole, .1 with
// 2 QSOs is chosen.
TEST(cabrillo_Backup, UnreadableBackupLoadsTheNewestLogThatReadsWhole) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    fs::create_symlink("Bak.log", path);  // cannot be opened, not even by root
    PutBytes(path + ".new", WrittenLog(1));
    PutBytes(path + ".1", WrittenLog(2));
    PutBytes(path + ".2", "no log at all");  // the newest, but not whole
    PutBytes(path + ".prev", WrittenLog(4));
    Age(path + ".new", 300);
    Age(path + ".1", 200);
    Age(path + ".2", 100);
    Age(path + ".prev", 400);

    Backup backup(path, FixedTime);
    const Backup::Start start = backup.ReadAtStart();
    EXPECT_TRUE(start.loaded);
    EXPECT_EQ(start.finding.condition, BackupCondition::Unopenable);
    EXPECT_EQ(start.finding.loadedInstead, path + ".1");
    EXPECT_EQ(start.finding.qsosLoaded, 2u);
    EXPECT_EQ(start.log.qsoLines, 2u);
    EXPECT_EQ(BackupNotice("Bak.log", start.finding),
              "The backup Bak.log could not be read (Cannot open file " + path +
                  ". Too many levels of symbolic links). It is left as it is: the log is "
                  "written to Bak.log.new instead. Loaded " +
                  path + ".1 instead (2 QSOs), the newest log beside it that could be read whole.");

    // The close writes beside it; the next start finds that first.
    EXPECT_EQ(backup.replace(SplitLogText(WrittenLog(3))), path + ".new");
    // Writing .new shifts the generations: the old .new goes to .1, .1 to .2 and .2 to .3. The
    // fresh .new then wins the next start at 970.
    EXPECT_EQ(Bytes(path + ".1"), WrittenLog(1));  // the .new it replaced
    EXPECT_EQ(Bytes(path + ".2"), WrittenLog(2));
    EXPECT_EQ(Bytes(path + ".3"), "no log at all");
    Backup next(path, FixedTime);
    EXPECT_EQ(next.ReadAtStart().finding.loadedInstead, path + ".new");
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST(cabrillo_Backup, NewFileWrittenAfterTheBackupIsTold) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    PutBytes(path, WrittenLog(1));
    PutBytes(path + ".new", WrittenLog(2));
    Age(path, 200);
    Age(path + ".new", 100);
    const BackupFinding finding = StartWith(path).finding;
    EXPECT_EQ(finding.condition, BackupCondition::Whole);
    EXPECT_EQ(finding.newerBeside, path + ".new");
    EXPECT_EQ(BackupNotice("Bak.log", finding),
              path +
                  ".new is newer than Bak.log: it holds the log of runs that could not use "
                  "Bak.log. Open it with File > Open... to go on from there.");

    // Once .new is older than Bak.log, nothing is reported about it.
    Age(path + ".new", 300);
    EXPECT_EQ(StartWith(path).finding, (BackupFinding{BackupCondition::Whole, "", 1}));
}

// Lowers the address space this process may take, so that a large allocation fails as it
// would on a machine with less memory.
class AddressSpaceLimit {
  public:
    // Only the soft limit changes; the hard limit and the old values are kept, and the destructor
    // puts them back. Copies are deleted so that the limit is restored once.
    explicit AddressSpaceLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_AS, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &old_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

  private:
    rlimit old_{};
};

TEST(cabrillo_Backup, LoadThatRunsOutOfMemoryNeverEmptiesTheBackup) {
    if (testing::kAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer's allocator ends the process instead of throwing bad_alloc";
    }
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    // A line of two megabytes in a file of a terabyte, most of it a hole that takes no disk:
    // the reader makes room for the line to grow to the end of the file.
    PutBytes(path, "START-OF-LOG: 3.0\r\nNAME: " + std::string(2 << 20, 'x'));
    fs::resize_file(path, std::uintmax_t{1} << 40);
    PutBytes(path + ".1", WrittenLog(2));

    Backup::Start start;
    Backup backup(path, FixedTime);
    {
        // A 16 GiB address-space cap, which an allocation sized to the file's end cannot fit into.
        const AddressSpaceLimit limit(std::uintmax_t{16} << 30);
        start = backup.ReadAtStart();
    }
    EXPECT_EQ(start.finding.condition, BackupCondition::LoadFailed);
    EXPECT_EQ(start.finding.cause, "out of memory");
    EXPECT_EQ(start.finding.damagedCopy, path + ".damaged-20170923-180509");
    EXPECT_EQ(start.finding.loadedInstead, path + ".1");
    EXPECT_TRUE(start.loaded);
    // The copy has the full 1 TiB size, so it holds the whole file, hole included.
    EXPECT_EQ(fs::file_size(start.finding.damagedCopy), std::uintmax_t{1} << 40);
    EXPECT_EQ(BackupNotice("Bak.log", start.finding),
              "The backup Bak.log could not be loaded (out of memory). A copy is kept as " + path +
                  ".damaged-20170923-180509. It is left as it is: the log is written to "
                  "Bak.log.new instead. Loaded " +
                  path + ".1 instead (2 QSOs), the newest log beside it that could be read whole.");

    EXPECT_EQ(backup.replace({"START-OF-LOG: 3.0"}), path + ".new");
    // The write went to .new, and the damaged backup keeps its size.
    EXPECT_EQ(fs::file_size(path), std::uintmax_t{1} << 40);
    // The next start keeps no second copy of the same file.
    {
        // The second start finds a copy of the same file under the same name and reuses it. The
        // four names at 1049 confirm there is no second copy.
        const AddressSpaceLimit limit(std::uintmax_t{16} << 30);
        EXPECT_EQ(Backup(path, FixedTime).ReadAtStart().finding.damagedCopy,
                  path + ".damaged-20170923-180509");
    }
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"Bak.log", "Bak.log.1", "Bak.log.new",
                                                           "Bak.log.damaged-20170923-180509"}));
}

TEST(cabrillo_Backup, LoadThatTheWindowCouldNotTakeInNeverEmptiesTheBackup) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    PutBytes(path, WrittenLog(3));
    Backup backup(path, FixedTime);
    EXPECT_EQ(backup.ReadAtStart().finding.condition, BackupCondition::Whole);
    // loadFailed after a whole read stands for a window that could not take the log in. From then
    // on writes go to .new, and a copy is made of the intact backup.
    const BackupFinding finding = backup.loadFailed("out of memory");
    EXPECT_EQ(finding.condition, BackupCondition::LoadFailed);
    EXPECT_EQ(finding.damagedCopy, path + ".damaged-20170923-180509");
    EXPECT_EQ(backup.replace({"START-OF-LOG: 3.0"}), path + ".new");
    EXPECT_EQ(Bytes(path), WrittenLog(3));
    EXPECT_EQ(Bytes(finding.damagedCopy), WrittenLog(3));
}

TEST(cabrillo_Backup, LinkOfThisUserIsFollowed) {
    const TempFolder folder;
    const TempFolder elsewhere;
    const std::string path = folder.file("Bak.log");
    const std::string target = elsewhere.file("contest.log");
    fs::create_symlink(target, path);  // dangling: the first close makes the file

    // The child exits at once and is reaped, so its pid names a process that has ended, which is
    // what a stale temporary carries.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string stale = ".contest.log.tmp-" + std::to_string(child) + "-0";

    Backup first(path, FixedTime);
    EXPECT_EQ(first.ReadAtStart().finding.condition, BackupCondition::Missing);
    // replace returns the link's own path and writes through to the target that it creates.
    // Generation .1 appears beside the link at 1096.
    EXPECT_EQ(first.replace({"START-OF-LOG: 3.0"}), path);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Bytes(target), "START-OF-LOG: 3.0\r\n");

    PutBytes(elsewhere.file(stale), "left by a kill");
    Backup second(path, FixedTime);
    const Backup::Start start = second.ReadAtStart();
    EXPECT_EQ(start.finding.condition, BackupCondition::Whole);
    // The start removed the stale temporary beside the link's target, not only the one in the
    // link's own folder.
    EXPECT_EQ(Names(elsewhere.path()), std::set<std::string>{"contest.log"});
    second.replace({"START-OF-LOG: 3.0", "CALLSIGN: OH2ABC"});
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Bytes(target), "START-OF-LOG: 3.0\r\nCALLSIGN: OH2ABC\r\n");
    EXPECT_EQ(Bytes(path + ".1"), "START-OF-LOG: 3.0\r\n");
}

TEST(cabrillo_Backup, LinkOfAnotherUserIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a link that belongs to another user";
    }
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    const std::string target = folder.file("somewhere.log");
    PutBytes(target, WrittenLog(1));
    fs::create_symlink("somewhere.log", path);
    // lchown gives the link itself, not its target, another owner.
    ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);

    Backup backup(path, FixedTime);
    const Backup::Start start = backup.ReadAtStart();
    EXPECT_EQ(start.finding.condition, BackupCondition::ForeignLink);
    EXPECT_FALSE(start.loaded);
    EXPECT_EQ(BackupNotice("Bak.log", start.finding),
              "The backup Bak.log is a symbolic link that belongs to another user, so it is not "
              "followed. It is left as it is: the log is written to Bak.log.new instead. Nothing "
              "was loaded.");
    EXPECT_EQ(backup.replace({"START-OF-LOG: 3.0"}), path + ".new");
    EXPECT_EQ(Bytes(target), WrittenLog(1));
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST(cabrillo_Backup, FolderNamedLikeTheBackupIsNeverWritten) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    fs::create_directory(path);
    Backup backup(path, FixedTime);
    backup.ReadAtStart();
    try {
        backup.replace({"x"});
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        // The error comes from creating the file over the folder; the folder survives, and no
        // temporary or other file is left.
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
    // Only hidden names of Bak.log or its .new or .prev, with the pid of an ended process and a
    // number, are removed. This process's own save and every other name are kept.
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
