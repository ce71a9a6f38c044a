// The backup "Bak.log": what the start found in it, and every write of it.
//
// No backup is destroyed unread. A backup that the start could not read whole is copied beside
// ("Bak.log.damaged-YYYYMMDD-HHMMSS") before it is first replaced; the file that the first
// replace of a run overwrites is kept as "Bak.log.prev"; a backup that the start could not open
// at all is never replaced: the log goes to "Bak.log.new" instead.
#pragma once

#include <ctime>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/LogFile.h"

namespace lumivex {

enum class BackupCondition {
    Missing,     // no file of that name: the ordinary first start
    Whole,       // read whole
    Damaged,     // read, but not whole: see BackupFinding::cause
    Unopenable,  // there, but it could not be opened or read
    NotAFile,    // a folder, a pipe or a device
};

struct BackupFinding {
    BackupCondition condition = BackupCondition::Missing;
    // What was wrong, as a clause ("a NUL byte cut it short"); empty for Missing and Whole.
    std::string cause;
    std::size_t qsosLoaded = 0;

    bool operator==(const BackupFinding&) const = default;
};

void PrintTo(BackupCondition condition, std::ostream* out);
void PrintTo(const BackupFinding& finding, std::ostream* out);

// Whole or Damaged for a file that could be read: damaged when it is no Cabrillo log (an empty
// file aside) or was not read whole (ReportReading).
BackupFinding JudgeBackupText(const LogText& text, const LoadedLog& log);

// What the operator is told at start about the backup `path`; empty for Missing and Whole.
std::string BackupNotice(const std::string& path, const BackupFinding& finding);

// Removes the temporary files ".<name>.tmp-<pid>-<n>" of `backupPath` (and of the files named
// after it) that a process left behind when it was killed during a save. Files of a process
// that still runs are kept.
void RemoveStaleTemporaries(const std::string& backupPath);

class Backup {
  public:
    using Clock = std::function<std::time_t()>;

    // `path` is the backup's name as the program uses it ("Bak.log": in the current folder).
    explicit Backup(
        std::string path, Clock now = [] { return std::time(nullptr); });

    struct Start {
        BackupFinding finding;
        // The file's lines and what the reader made of them, for Whole and Damaged.
        std::vector<std::string> lines;
        LoadedLog log;
    };

    // Removes stale temporary files, then reads and judges the backup. Never throws: what went
    // wrong is in the finding.
    Start ReadAtStart();

    const BackupFinding& finding() const { return finding_; }
    // False when the file that replace() writes is now a folder, a pipe or a device: no write
    // can succeed.
    bool usable() const;
    // The file that replace() writes: the backup, or "<path>.new" when the start could not
    // open the backup.
    std::string target() const;

    // Writes `lines` to target() with SaveLogFile. Before the first successful replace of this
    // run it copies a damaged backup beside it and keeps the file it overwrites as
    // "<target>.prev". Returns target(). Throws FileError; what failed is tried again on the
    // next call. Calls from different threads are taken one at a time.
    std::string replace(const std::vector<std::string>& lines);

    // The name of the copy of the damaged backup, once made; empty before.
    std::string damagedCopy() const;

  private:
    std::string path_;
    Clock now_;
    BackupFinding finding_;

    mutable std::mutex mutex_;
    bool replaced_ = false;
    std::string damagedCopy_;
};

}  // namespace lumivex
