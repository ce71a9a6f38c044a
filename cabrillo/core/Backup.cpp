/*
 * Reads the backup at start, judges what it holds, and keeps earlier states of it whenever it is
 * replaced. ReadAtStart sorts the file into a BackupCondition; the conditions WritesBeside names
 * leave the file untouched, send writes to path.new and load the newest readable file beside it
 * instead. replace, replaceFrom and replaceText all go through replaceWith, which, just before the
 * new file takes the name, keeps the old one as generation 1 and, for a damaged backup, as a dated
 * copy. finding_, damagedCopy_ and generationKept_ are shared by the start, loadFailed() and the
 * writes, each behind mutex_. BackupNotice turns a finding into the operator's text.
 */
#include "cabrillo/core/Backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <ostream>

#include "cabrillo/core/ReadingReport.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace {

// Marks a temporary name; TemporaryOwner parses the numbers after it.
constexpr std::string_view kTemporaryMark = ".tmp-";

// Keeps the trailing slash, so folder + name rebuilds a path: "a/b.log" gives "a/", a bare "b.log"
// gives "".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Empty text fails, so a name like ".tmp-12-" has no owner.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process number of a temporary file name ".<base>....tmp-<pid>-<n>", or 0.
pid_t TemporaryOwner(std::string_view name, std::string_view base) {
    // Trace with base "x.log": ".x.log.tmp-123-4" passes the prefix, finds the mark at 6 just
    // after the base's dot, splits "123-4" at the dash and returns 123.
    if (name.size() < base.size() + 1 || name[0] != '.' || name.substr(1, base.size()) != base) {
        return 0;
    }
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark < base.size() + 1 || name[base.size() + 1] != '.') {
        return 0;
    }
    const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = numbers.find('-');
    // At most nine digits before the dash, so std::stol cannot overflow; a pid of 0 reads the same
    // as no temporary.
    if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) ||
        !AllDigits(numbers.substr(dash + 1)) || dash > 9) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(std::string(numbers.substr(0, dash))));
}

// EPERM means the process exists under another user, so its file is kept; only other failures of
// kill with signal 0 count as gone.
bool Runs(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

// Builds the hidden name TemporaryOwner reads: "dir/x.log" in process 42 gives
// "dir/.x.log.tmp-42-0"; the atomic counter keeps two calls in one process apart.
std::string TemporaryBeside(const std::string& path) {
    static std::atomic<unsigned> counter = 0;
    const std::string folder = FolderOf(path);
    return folder + "." + path.substr(folder.size()) + std::string(kTemporaryMark) +
           std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Creates the target with O_EXCL and mode 0600, retries reads and writes cut by EINTR and writes
// that take only part of the buffer, and fsyncs before close. On failure the partial target is
// removed and errno holds the first error; a target O_EXCL refused is not this call's file and
// stays.
bool CopyBytes(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A failed open sets failure, so the loop is skipped and only cleanup runs.
    int failure = out < 0 ? errno : 0;
    char buffer[1 << 16];
    while (failure == 0) {
        const ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            failure = errno == EINTR ? 0 : errno;
            continue;
        }
        for (ssize_t done = 0; failure == 0 && done < count;) {
            const ssize_t written = ::write(out, buffer + done, static_cast<size_t>(count - done));
            if (written >= 0) {
                done += written;
            } else if (errno != EINTR) {
                failure = errno;
            }
        }
    }
    if (failure == 0 && ::fsync(out) != 0) {
        failure = errno;
    }
    ::close(in);
    // A close error counts only when nothing failed before, so the first cause is the one
    // reported.
    if (out >= 0 && ::close(out) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        if (out >= 0) {
            ::unlink(to.c_str());
        }
        errno = failure;
    }
    return failure == 0;
}

// Puts the content of `from` under the name `to`, replacing `to` when `replace` is set: a hard
// link when the file system allows one (the file is never written in place again: every save
// renames a new file over it), else a copy; either way through a temporary name and a rename,
// so that `to` is never seen half made.
void KeepAs(const std::string& from, const std::string& to, bool replace) {
    // The temporary is made complete first; `to` only ever appears through the final rename or
    // link.
    const std::string temporary = TemporaryBeside(to);
    // AT_SYMLINK_FOLLOW links the file a symbolic link names, not the link itself.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        !CopyBytes(from, temporary)) {
        throw FileError(WithCause(std::string(ErrorMsg::CannotCreateFile), errno), to);
    }
    bool renamed = false;
    if (replace) {
        renamed = ::rename(temporary.c_str(), to.c_str()) == 0;
    } else {
        // link, unlike rename, never overwrites an existing name; a file system without links
        // gets the rename after a look
        renamed = ::link(temporary.c_str(), to.c_str()) == 0 ||
                  (errno != EEXIST && !Exists(to) && ::rename(temporary.c_str(), to.c_str()) == 0);
    }
    // errno is saved before unlink can change it; the temporary is unlinked in every case, being
    // gone after a rename and a second name after a link.
    const int renameError = errno;
    ::unlink(temporary.c_str());
    if (!renamed) {
        throw FileError(WithCause(std::string(ErrorMsg::CannotCreateFile), renameError), to);
    }
}

// Local time as zero-padded yyyymmdd-hhmmss, used in the names of dated copies.
std::string DateTimeText(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Receives the mode from stat, which follows links, so a link is described by what it names; a
// socket falls to the last text.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

std::string QsoCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " QSO" : " QSOs");
}

}  // namespace

// In these conditions the backup file is kept as it is, target() writes path.new, and ReadAtStart
// tries the files beside it.
bool WritesBeside(BackupCondition condition) {
    return condition == BackupCondition::Unopenable || condition == BackupCondition::LoadFailed ||
           condition == BackupCondition::ForeignLink;
}

// Indexed by the enumerator's value, so the names must follow the enum's order.
void PrintTo(BackupCondition condition, std::ostream* out) {
    static const char* const kNames[] = {"Missing",  "Whole",      "Damaged",    "Unopenable",
                                         "NotAFile", "LoadFailed", "ForeignLink"};
    *out << kNames[static_cast<int>(condition)];
}

void PrintTo(const BackupFinding& finding, std::ostream* out) {
    PrintTo(finding.condition, out);
    *out << " (\"" << finding.cause << "\", " << finding.qsosLoaded << " QSOs";
    if (!finding.loadedInstead.empty()) {
        *out << " from " << finding.loadedInstead;
    }
    if (!finding.damagedCopy.empty()) {
        *out << ", copied to " << finding.damagedCopy;
    }
    if (!finding.newerBeside.empty()) {
        *out << ", " << finding.newerBeside << " newer";
    }
    *out << ")";
}

// Starts as Whole with the parsed QSO count and only lowers it; a file that changed during the
// read gives Unopenable with zero QSOs, which WritesBeside then sends beside.
BackupFinding JudgeBackupText(const LogText& text, const LoadedLog& log) {
    BackupFinding finding;
    finding.condition = BackupCondition::Whole;
    finding.qsosLoaded = log.qsoLines;
    const auto damaged = [&finding](std::string cause) {
        finding.condition = BackupCondition::Damaged;
        finding.cause = std::move(cause);
    };
    const ReadingReport report = ReportReading(text, log);
    if (report.changedWhileRead) {
        // What was read may be a short or mixed read: the backup is kept as it is, as one
        // that could not be read.
        return {BackupCondition::Unopenable, "it changed while it was read", 0};
    }
    // A file in another encoding is always damaged; an empty file is not called "no log" for
    // lacking lines; not-a-log is reported in place of not-whole.
    if (!text.otherEncoding.empty() || (text.bytes > 0 && !report.notALog.empty())) {
        damaged("it is no Cabrillo log: " + report.notALog);
    } else if (!report.notWhole.empty()) {
        damaged(JoinedClauses(report.notWhole));
    }
    return finding;
}

// Missing, and Whole without a newer path.new, give empty text, which the window takes as nothing
// to show.
std::string BackupNotice(const std::string& path, const BackupFinding& finding) {
    const std::string writtenBeside =
        " It is left as it is: the log is written to " + path + ".new instead.";
    const std::string loaded = finding.loadedInstead.empty()
                                   ? std::string(" Nothing was loaded.")
                                   : " Loaded " + finding.loadedInstead + " instead (" +
                                         QsoCount(finding.qsosLoaded) +
                                         "), the newest log beside it that could be read whole.";
    const std::string newer = finding.newerBeside.empty()
                                  ? std::string()
                                  : finding.newerBeside + " is newer than " + path +
                                        ": it holds the log of runs that could not use " + path +
                                        ". Open it with File > Open... to go on from there.";
    switch (finding.condition) {
        case BackupCondition::Missing:
            return {};
        case BackupCondition::Whole:
            return newer;
        case BackupCondition::Damaged:
            // The copy name is given as a pattern because replaceWith makes a Damaged backup's
            // copy only at the first write.
            return "The backup " + path + " was not read whole: " + finding.cause + ". " +
                   QsoCount(finding.qsosLoaded) + " loaded. Before the backup is written again, " +
                   "the file is copied to " + path + ".damaged-<date>-<time>." +
                   (newer.empty() ? std::string() : " " + newer);
        case BackupCondition::Unopenable:
            return "The backup " + path + " could not be read (" + finding.cause + ")." +
                   writtenBeside + loaded;
        case BackupCondition::LoadFailed:
            return "The backup " + path + " could not be loaded (" + finding.cause + ")." +
                   (finding.damagedCopy.empty()
                        ? std::string()
                        : " A copy is kept as " + finding.damagedCopy + ".") +
                   writtenBeside + loaded;
        case BackupCondition::ForeignLink:
            return "The backup " + path +
                   " is a symbolic link that belongs to another user, so it is not followed." +
                   writtenBeside + loaded;
        case BackupCondition::NotAFile:
            return "The backup " + path + " cannot be used: it is " + finding.cause +
                   ". Nothing was loaded, and the log cannot be backed up on closing.";
    }
    return {};
}

// Names that are not this base's temporaries parse to owner 0 and are left; an unreadable folder
// is skipped silently.
void RemoveStaleTemporaries(const std::string& backupPath) {
    const std::string folder = FolderOf(backupPath);
    const std::string base = backupPath.substr(folder.size());
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t owner = TemporaryOwner(entry->d_name, base);
        if (owner > 0 && !Runs(owner)) {
            ::unlink((folder + entry->d_name).c_str());
        }
    }
    ::closedir(listing);
}

// now_ supplies the time for the dated names of damaged copies.
Backup::Backup(std::string path, Clock now) : path_(std::move(path)), now_(std::move(now)) {}

Backup::Start Backup::ReadAtStart() {
    RemoveStaleTemporaries(path_);
    Start start;
    struct stat link {};
    // lstat looks at the name itself, so a link is seen before stat below follows it.
    const bool isLink = ::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    struct stat status {};
    // A link owned by another user is not followed at all; one of this user's is followed by stat.
    if (isLink && link.st_uid != ::geteuid()) {
        // As the kernel's rule for shared folders has it: another user's link could send the
        // log anywhere that this user may write.
        start.finding = {BackupCondition::ForeignLink, {}, 0};
    } else if (::stat(path_.c_str(), &status) != 0) {
        // A missing file, also one that a link of this user names, is the ordinary first start.
        if (errno != ENOENT) {
            // Any stat failure but ENOENT, such as a denied permission, makes the file Unopenable;
            // ENOENT keeps the finding start was built with.
            start.finding = {BackupCondition::Unopenable,
                             WithCause(FormatMessage(ErrorMsg::CannotOpenFile, path_), errno), 0};
        }
    } else if (!S_ISREG(status.st_mode)) {
        start.finding = {BackupCondition::NotAFile, KindOf(status.st_mode), 0};
    } else {
        try {
            LogText text = ReadLogText(path_);
            start.log = ReadCabrilloLog(text.lines);
            start.finding = JudgeBackupText(text, start.log);
            start.lines = std::move(text.lines);
            // Whole and Damaged load what was read; the conditions that write beside do not.
            start.loaded = !WritesBeside(start.finding.condition);
            struct stat beside {};
            const std::string newFile = path_ + ".new";
            // path.new is reported only when it is a regular file written later, comparing seconds
            // and then nanoseconds.
            if (::lstat(newFile.c_str(), &beside) == 0 && S_ISREG(beside.st_mode) &&
                (beside.st_mtim.tv_sec > status.st_mtim.tv_sec ||
                 (beside.st_mtim.tv_sec == status.st_mtim.tv_sec &&
                  beside.st_mtim.tv_nsec > status.st_mtim.tv_nsec))) {
                start.finding.newerBeside = newFile;
            }
        } catch (const FileError& error) {
            // A read error makes it Unopenable; any other exception makes it LoadFailed, which
            // also gets a dated copy below.
            start.finding = {BackupCondition::Unopenable, error.what(), 0};
        } catch (const std::bad_alloc&) {
            start.finding = {BackupCondition::LoadFailed, "out of memory", 0};
        } catch (const std::exception& error) {
            start.finding = {BackupCondition::LoadFailed, error.what(), 0};
        } catch (...) {
            start.finding = {BackupCondition::LoadFailed, "an unknown error", 0};
        }
        // A file that is written beside contributes no lines, so loadInstead starts from an empty
        // log.
        if (!start.loaded) {
            start.lines = {};
            start.log = {};
        }
    }
    if (start.finding.condition == BackupCondition::LoadFailed) {
        // Empty when the copy cannot be made; damagedCopy_ then keeps its earlier value.
        start.finding.damagedCopy = keepDamagedCopy(path_);
    }
    if (isLink && start.finding.condition != BackupCondition::ForeignLink) {
        // Stale temporaries are also cleared beside the file this user's link names.
        RemoveStaleTemporaries(LinkedFile(path_));
    }
    if (WritesBeside(start.finding.condition)) {
        loadInstead(start);
    }
    // The writes and damagedCopy() read these fields under the same mutex.
    std::lock_guard lock(mutex_);
    finding_ = start.finding;
    if (!start.finding.damagedCopy.empty()) {
        damagedCopy_ = start.finding.damagedCopy;
    }
    return start;
}

// For when the window could not take in what the start loaded. If the backup was already written
// beside, only the load is undone; otherwise it becomes LoadFailed, so target() turns later writes
// to path.new rather than over the unshown file, and a dated copy is kept.
BackupFinding Backup::loadFailed(const std::string& cause) {
    std::lock_guard lock(mutex_);
    if (WritesBeside(finding_.condition)) {
        finding_.loadedInstead.clear();
        finding_.qsosLoaded = 0;
    } else {
        finding_ = BackupFinding(BackupCondition::LoadFailed, cause, 0);
        finding_.damagedCopy = keepDamagedCopy(path_);
        damagedCopy_ = finding_.damagedCopy;
    }
    return finding_;
}

// Callers hold mutex_, as replaceWith does; for "b.log" in a beside condition this gives
// "b.log.new".
std::string Backup::target() const {
    return WritesBeside(finding_.condition) ? path_ + ".new" : path_;
}

std::string Backup::generation(int n) const {
    return path_ + "." + std::to_string(n);
}

std::string Backup::damagedCopy() const {
    std::lock_guard lock(mutex_);
    return damagedCopy_;
}

// Reuses an existing ".damaged-" name on the same device and inode, so repeated starts over an
// unreplaced backup keep one copy. Else it takes a fresh dated name; empty when the file is gone
// or cannot be kept.
std::string Backup::keepDamagedCopy(const std::string& file) const {
    struct stat original {};
    if (::stat(file.c_str(), &original) != 0) {
        return {};
    }
    // A copy kept by an earlier start is the same file: the backup has not been replaced.
    const std::string folder = FolderOf(file);
    const std::string stem = file + ".damaged-";
    if (DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str())) {
        std::string same;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = folder + entry->d_name;
            struct stat copy {};
            if (name.starts_with(stem) && ::lstat(name.c_str(), &copy) == 0 &&
                copy.st_dev == original.st_dev && copy.st_ino == original.st_ino) {
                same = name;
                break;
            }
        }
        ::closedir(listing);
        if (!same.empty()) {
            return same;
        }
    }
    const std::string dated = stem + DateTimeText(now_());
    std::string copy = dated;
    // If the dated name is taken, "-2", then "-3" and so on are tried.
    for (int again = 2; Exists(copy); ++again) {
        copy = dated + "-" + std::to_string(again);
    }
    try {
        KeepAs(file, copy, false);
    } catch (const FileError&) {
        return {};
    }
    return copy;
}

// Candidates are path.new, generations 1 to kGenerations and the two .prev names, each only if
// lstat finds a regular file.
void Backup::loadInstead(Start& start) const {
    struct Candidate {
        std::string name;
        timespec written;
    };
    std::vector<Candidate> candidates;
    std::vector<std::string> names = {path_ + ".new"};
    for (int n = 1; n <= kGenerations; ++n) {
        names.push_back(generation(n));
    }
    // The names an earlier version kept the run before under.
    names.push_back(path_ + ".prev");
    names.push_back(path_ + ".new.prev");
    for (const std::string& name : names) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            candidates.push_back({name, status.st_mtim});
        }
    }
    // The newest first; of files written in the same moment, the one named first.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.written.tv_sec != b.written.tv_sec ? a.written.tv_sec > b.written.tv_sec
                                                    : a.written.tv_nsec > b.written.tv_nsec;
    });
    // The first candidate read whole wins, even over a damaged one with more QSOs; if none is
    // whole, start stays unloaded with no lines.
    for (const Candidate& candidate : candidates) {
        try {
            LogText text = ReadLogText(candidate.name);
            LoadedLog log = ReadCabrilloLog(text.lines);
            const BackupFinding judged = JudgeBackupText(text, log);
            if (judged.condition == BackupCondition::Whole) {
                start.finding.loadedInstead = candidate.name;
                start.finding.qsosLoaded = judged.qsosLoaded;
                start.lines = std::move(text.lines);
                start.log = std::move(log);
                start.loaded = true;
                return;
            }
        } catch (...) {
            // one that cannot be read is passed over, whatever stopped it
        }
    }
}

// A lone .prev takes the name of generation 1 when it is free. Trace: with 1 and 2 present and 3
// absent, last is 3, 2 moves to 3, 1 to 2, and the file becomes 1; generations after the gap stay
// put.
void Backup::keepGeneration(const std::string& file) const {
    const std::string previous = path_ + ".prev";
    if (Exists(previous) && !Exists(generation(1)) &&
        ::rename(previous.c_str(), generation(1).c_str()) != 0) {
        throw FileError(WithCause(std::string(ErrorMsg::CannotCreateFile), errno), generation(1));
    }
    // Only the generations before the first gap move on; without a gap the oldest is dropped.
    int last = 1;
    while (last < kGenerations && Exists(generation(last))) {
        ++last;
    }
    for (int n = last; n > 1; --n) {
        if (Exists(generation(n - 1)) &&
            ::rename(generation(n - 1).c_str(), generation(n).c_str()) != 0) {
            throw FileError(WithCause(std::string(ErrorMsg::CannotCreateFile), errno),
                            generation(n));
        }
    }
    // Kept by link or copy, so the backup stays under its name until the new file is renamed over
    // it.
    KeepAs(file, generation(1), true);
}

// Each replace variant feeds its lines or text to a writer for replaceWith and returns the name
// that was the target.
std::string Backup::replace(const std::vector<std::string>& lines) {
    return replaceFrom([&lines](const LineSink& take) {
        for (const std::string& line : lines) {
            take(line);
        }
    });
}

std::string Backup::replaceFrom(const LineSource& source) {
    return replaceWith([&source](const std::string& file, const std::function<void()>& before) {
        return ReplaceLogFile(file, source, before);
    });
}

std::string Backup::replaceText(const TextSource& source) {
    return replaceWith([&source](const std::string& file, const std::function<void()>& before) {
        return ReplaceLogText(file, source, before);
    });
}

std::string Backup::replaceWith(
    const std::function<bool(const std::string& file, const std::function<void()>& beforeReplace)>&
        replaceFile) {
    // The whole write holds mutex_, so finding_ and target() cannot change during it.
    std::lock_guard lock(mutex_);
    const std::string file = target();
    struct stat status {};
    const bool regularFile = ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    // The file it replaces is kept once the new one is safely on disk, just before the rename;
    // a log that is what the file holds already writes nothing, and no generation moves.
    const bool written = replaceFile(file, [&] {
        // Generations move at most once per Backup object; a name that is not a regular file has
        // nothing to keep.
        if (generationKept_ || !regularFile) {
            return;
        }
        // ReadAtStart copies only LoadFailed files, so a Damaged backup gets its dated copy here,
        // before the first write replaces it.
        if (finding_.condition == BackupCondition::Damaged && damagedCopy_.empty()) {
            const std::string stem = file + ".damaged-" + DateTimeText(now_());
            std::string copy = stem;
            for (int again = 2; Exists(copy); ++again) {
                copy = stem + "-" + std::to_string(again);
            }
            KeepAs(file, copy, false);
            damagedCopy_ = copy;
        }
        keepGeneration(file);
        generationKept_ = true;
    });
    if (written) {
        // A write that returns true also ends generation keeping, so the run's later writes
        // replace the file without moving generations.
        generationKept_ = true;
    }
    return file;
}

}  // namespace lumivex
