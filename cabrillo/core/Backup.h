// The backup "Bak.log": what the start found in it, and every write of it.
//
// No backup is destroyed unread, and no run loses the log of the runs before it:
// - A write whose lines are those of the file as it stands writes nothing.
// - The first write of a run that changes the file keeps the file it replaces as the newest
//   generation, "Bak.log.1"; the older ones move on to "Bak.log.2" and so on, and the oldest
//   of five is dropped. A "Bak.log.prev" of an earlier version joins them as generation 1.
// - A backup that the start could not read whole is copied beside
//   ("Bak.log.damaged-YYYYMMDD-HHMMSS") before it is first replaced.
// - A backup that the start could not open, or could not load, and a symbolic link that
//   belongs to another user, are never replaced: the log goes to "Bak.log.new" instead, and
//   the start loads the newest log that it can read whole of "Bak.log.new" and the
//   generations.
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
    Missing,      // no file of that name: the ordinary first start
    Whole,        // read whole
    Damaged,      // read, but not whole: see BackupFinding::cause
    Unopenable,   // there, but it could not be opened or read
    NotAFile,     // a folder, a pipe or a device
    LoadFailed,   // opened, but the load stopped (out of memory, ...): copied beside
    ForeignLink,  // a symbolic link that belongs to another user: not followed
};

// Whether the close writes "<backup>.new" beside the backup, which it leaves as it is.
bool WritesBeside(BackupCondition condition);

struct BackupFinding {
    BackupFinding() = default;
    BackupFinding(BackupCondition condition, std::string cause, std::size_t qsosLoaded)
        : condition(condition), cause(std::move(cause)), qsosLoaded(qsosLoaded) {}

    BackupCondition condition = BackupCondition::Missing;
    // What was wrong, as a clause ("a NUL byte cut it short"); empty for Missing and Whole.
    std::string cause;
    std::size_t qsosLoaded = 0;
    // The file loaded in place of a backup that writes beside ("Bak.log.1"); empty when the
    // backup itself was loaded, or nothing.
    std::string loadedInstead;
    // The copy kept of a backup whose load failed; empty when none could be made.
    std::string damagedCopy;
    // "<backup>.new" when it was written after the backup that was read: by runs that could
    // not use the backup, whose log the start did not load. Empty otherwise.
    std::string newerBeside;

    bool operator==(const BackupFinding&) const = default;
};

void PrintTo(BackupCondition condition, std::ostream* out);
void PrintTo(const BackupFinding& finding, std::ostream* out);

// Whole or Damaged for a file that could be read: damaged when it is no Cabrillo log (an empty
// file aside) or was not read whole (ReportReading).
BackupFinding JudgeBackupText(const LogText& text, const LoadedLog& log);

// What the operator is told at start about the backup `path`; empty for Missing, and for Whole
// without a newer file beside it.
// `path` names the backup in the text; the finding's file names are told as they are.
std::string BackupNotice(const std::string& path, const BackupFinding& finding);

// Removes the temporary files ".<name>.tmp-<pid>-<n>" of `backupPath` (and of the files named
// after it) that a process left behind when it was killed during a save. Files of a process
// that still runs are kept. A symbolic link's own temporaries lie beside the file it names:
// give that file's name for them.
void RemoveStaleTemporaries(const std::string& backupPath);

class Backup {
  public:
    using Clock = std::function<std::time_t()>;

    // `path` is the backup's name as the program uses it ("Bak.log": in the current folder).
    explicit Backup(
        std::string path, Clock now = [] { return std::time(nullptr); });

    // Generations kept: "<path>.1" (the newest) to "<path>.5".
    static constexpr int kGenerations = 5;

    struct Start {
        BackupFinding finding;
        // True when `lines` and `log` hold a file: the backup, whole or damaged, or the file
        // loaded instead of it.
        bool loaded = false;
        // The file's lines and what the reader made of them.
        LogLines lines;
        LoadedLog log;
    };

    // Removes stale temporary files, then reads and judges the backup, and loads another file
    // in its place when it writes beside. Never throws, whatever stops a load: what went wrong
    // is in the finding.
    Start ReadAtStart();

    // What stopped the window from taking in what ReadAtStart loaded (out of memory, say): the
    // backup is then treated as one whose load failed, and a copy of it is kept; a file loaded
    // in its place is no longer named. Returns the finding as it now stands.
    BackupFinding loadFailed(const std::string& cause);

    const BackupFinding& finding() const { return finding_; }
    // The file that replace() writes: the backup, or "<path>.new" when it writes beside.
    std::string target() const;
    // The name of generation `n`, 1 to kGenerations.
    std::string generation(int n) const;

    // Writes `lines` to target() with ReplaceLogFile, unless the file holds them already. When
    // the first write of this run that changes the file has its new file on disk, and before
    // that takes the file's place, it copies a damaged backup beside it and keeps the file it
    // replaces as generation 1. Returns target(). Throws FileError; what
    // failed is tried again on the next call. Calls from different threads are taken one at a
    // time.
    std::string replace(const std::vector<std::string>& lines);
    // The same for lines handed over one at a time as they are made: they are compared with the
    // file and written as they come, never held whole.
    std::string replaceFrom(const LineSource& source);
    // The same for the file's text handed over in pieces (ReplaceLogText).
    std::string replaceText(const TextSource& source);

    // The name of the copy of the damaged backup, once made; empty before.
    std::string damagedCopy() const;

  private:
    std::string path_;
    Clock now_;
    BackupFinding finding_;

    // Keeps a copy of the backup whose load failed, unless one is kept already; returns its
    // name, or the empty text when none could be made.
    std::string keepDamagedCopy(const std::string& file) const;
    // Loads the newest log of "<path>.new" and the generations that reads whole.
    void loadInstead(Start& start) const;
    // Replaces target() by what `replaceFile(file, beforeReplace)` writes.
    std::string replaceWith(
        const std::function<bool(const std::string& file,
                                 const std::function<void()>& beforeReplace)>& replaceFile);
    // Moves the generations on and keeps `file` as generation 1.
    void keepGeneration(const std::string& file) const;

    mutable std::mutex mutex_;
    bool generationKept_ = false;
    std::string damagedCopy_;
};

}  // namespace lumivex
