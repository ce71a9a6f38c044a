#include "cabrillo/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/TagSearch.h"
#include "cabrillo/core/Utf8Text.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, so that the caller sees a failure that the close reports.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteLines(int fd, const std::vector<std::string>& lines) {
    std::string chunk;
    chunk.reserve(kChunkBytes);
    for (const std::string& line : lines) {
        if (chunk.size() + line.size() + 2 > kChunkBytes) {
            if (!WriteAll(fd, chunk)) {
                return false;
            }
            chunk.clear();
        }
        if (line.size() + 2 > kChunkBytes) {
            if (!WriteAll(fd, line)) {
                return false;
            }
        } else {
            chunk += line;
        }
        chunk += "\r\n";
    }
    return WriteAll(fd, chunk);
}

// The folder part of a path with its final "/", or the empty text for a bare file name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new, empty file beside `target`; returns its descriptor, or -1.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
    const std::string folder = FolderOf(target);
    const std::string base = target.substr(folder.size());
    // The background backup and "Save As..." may save at the same time.
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = folder + "." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void SyncFolderOf(const std::string& target) {
    const std::string named = FolderOf(target);
    const std::string folder = named.empty() ? "." : named;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // the rename is done; a folder that cannot be synced changes nothing
        ::close(fd);
    }
}

}  // namespace

bool WrittenByThisProgram(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (HoldsTag(line, kCreatedByTag)) {
            const std::string value = TagValue(line);
            const std::size_t first = value.find_first_not_of(' ');
            if (first != std::string::npos &&
                value.compare(first, kThisProgramName.size(), kThisProgramName) == 0) {
                const std::size_t after = first + kThisProgramName.size();
                if (after == value.size() || value[after] == ' ') {
                    return true;
                }
            }
        }
    }
    return false;
}

std::string LinkedFile(const std::string& path) {
    // The kernel gives up after 40 links; so does this.
    constexpr int kMostLinks = 40;
    std::string file = path;
    for (int link = 0; link < kMostLinks; ++link) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return file;
        }
        std::string named(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t size = ::readlink(file.c_str(), named.data(), named.size());
        if (size < 0 || static_cast<std::size_t>(size) >= named.size()) {
            return path;
        }
        named.resize(static_cast<std::size_t>(size));
        file = named.starts_with('/') ? named : FolderOf(file) + named;
    }
    return path;
}

std::string WithCause(std::string message, int errorNumber) {
    if (errorNumber != 0) {
        message += ". ";
        message += std::generic_category().message(errorNumber);
    }
    return message;
}

namespace {

// Cuts text into lines as it comes, chunk by chunk, so that a file is never held whole beside
// its lines. Whether the text is UTF-8 to convert is known only at its end; since a line end
// never falls inside a UTF-8 sequence, the text is well-formed exactly when each of its lines
// is, and each line converts on its own.
class LineSplitter {
  public:
    // The bytes still to come from the next chunk on (the rest of the file), when known.
    void expectAtMost(std::size_t bytes) { bytesToCome_ = bytes; }

    // Takes the next bytes; false once a NUL byte has ended the text (the rest is not read).
    bool feed(std::string_view chunk) {
        const char* at = chunk.data();
        const char* const end = at + chunk.size();
        while (at < end) {
            if (afterCarriageReturn_) {
                afterCarriageReturn_ = false;
                if (*at == '\n') {
                    ++at;
                    continue;
                }
            }
            const char* const stop = LineStop(at, end);
            if (partial_.size() + static_cast<std::size_t>(stop - at) > kLongLine &&
                partial_.capacity() < partial_.size() + bytesToCome_) {
                // Pages of the room set aside are not used until written: a line of a gigabyte
                // takes its own size, not the double of a copy made while growing.
                partial_.reserve(partial_.size() + bytesToCome_);
            }
            partial_.append(at, stop);
            if (stop == end) {
                break;
            }
            if (*stop == '\0') {
                cutAtNul_ = true;
                return false;
            }
            endLine();
            if (lines_.back().capacity() > lines_.back().size() + kLongLine) {
                lines_.back().shrink_to_fit();
            }
            afterCarriageReturn_ = *stop == '\r';
            at = stop + 1;
        }
        return true;
    }

    std::vector<std::string> finish(bool* cutAtNul) {
        if (!partial_.empty()) {
            endLine();
        }
        if (cutAtNul) {
            *cutAtNul = cutAtNul_;
        }
        if (wellFormed_ && multiByte_ && !WrittenByThisProgram(lines_)) {
            for (std::size_t line = 0; line < lines_.size(); ++line) {
                if (!IsAscii(lines_[line])) {
                    lines_[line] = Converted(lines_[line], line == 0);
                }
            }
        }
        return std::move(lines_);
    }

  private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080;

    // True when one of the eight bytes of the word is zero; a word without one never says so.
    static bool HoldsZeroByte(std::uint64_t word) {
        return ((word - kOnes) & ~word & kHighBits) != 0;
    }

    // The first CR, LF or NUL from `at` on, or `end`. Eight bytes are looked at together, for
    // each of the three bytes exactly, so that text full of other control characters (a file of
    // random bytes) still goes eight bytes a step.
    static const char* LineStop(const char* at, const char* const end) {
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            if (HoldsZeroByte(word) || HoldsZeroByte(word ^ (kOnes * '\n')) ||
                HoldsZeroByte(word ^ (kOnes * '\r'))) {
                break;
            }
            at += 8;
        }
        while (at < end && *at != '\r' && *at != '\n' && *at != '\0') {
            ++at;
        }
        return at;
    }

    static bool IsAscii(std::string_view text) {
        const char* at = text.data();
        const char* const end = at + text.size();
        for (; end - at >= 8; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            if ((word & kHighBits) != 0) {
                return false;
            }
        }
        for (; at < end; ++at) {
            if (static_cast<unsigned char>(*at) >= 0x80) {
                return false;
            }
        }
        return true;
    }

    // A byte-order mark is dropped only at the very start of the text.
    static std::string Converted(const std::string& line, bool first) {
        if (first || line.compare(0, 3, "\xef\xbb\xbf") != 0) {
            return Utf8ToWindows1252(line);
        }
        return Utf8ToWindows1252(" " + line).substr(1);
    }

    void endLine() {
        if (wellFormed_ && !IsAscii(partial_)) {
            if (IsMultiByteUtf8(partial_)) {
                multiByte_ = true;
            } else {
                wellFormed_ = false;
            }
        }
        lines_.push_back(std::move(partial_));
        partial_.clear();
    }

    static constexpr std::size_t kLongLine = 1 << 20;

    std::vector<std::string> lines_;
    std::string partial_;
    std::size_t bytesToCome_ = 0;
    bool afterCarriageReturn_ = false;
    bool cutAtNul_ = false;
    bool wellFormed_ = true;
    bool multiByte_ = false;
};

}  // namespace

std::string OtherEncodingOf(std::string_view head) {
    if (head.starts_with(std::string_view("\xff\xfe\0\0", 4)) ||
        head.starts_with(std::string_view("\0\0\xfe\xff", 4))) {
        return "UTF-32";
    }
    if (head.starts_with("\xff\xfe") || head.starts_with("\xfe\xff")) {
        return "UTF-16";
    }
    // Without a mark: ASCII text in UTF-16 has a NUL byte beside nearly every character, on
    // the same side of each pair of bytes; a file of NUL bytes has them on both sides.
    const std::size_t pairs = std::min<std::size_t>(head.size(), 512) / 2;
    if (pairs < 2) {
        return {};
    }
    std::size_t nulFirst = 0;
    std::size_t nulSecond = 0;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        nulFirst += head[2 * pair] == '\0' ? 1 : 0;
        nulSecond += head[2 * pair + 1] == '\0' ? 1 : 0;
    }
    const auto most = [pairs](std::size_t count) { return count * 4 >= pairs * 3; };
    const auto few = [pairs](std::size_t count) { return count * 4 <= pairs; };
    if ((most(nulFirst) && few(nulSecond)) || (most(nulSecond) && few(nulFirst))) {
        return "UTF-16";
    }
    return {};
}

std::vector<std::string> SplitLogText(std::string_view text, bool* cutAtNul) {
    LineSplitter splitter;
    splitter.expectAtMost(text.size());
    splitter.feed(text);
    return splitter.finish(cutAtNul);
}

LogText ReadLogText(const std::string& path) {
    const auto cannotOpen = [&path](int errorNumber) {
        return FileError(WithCause(std::string(ErrorMsg::CannotOpenFile), errorNumber), path);
    };
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        throw cannotOpen(errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw cannotOpen(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        throw cannotOpen(EISDIR);
    }
    LogText log;
    LineSplitter splitter;
    std::vector<char> buffer(kChunkBytes);
    while (true) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw cannotOpen(errno);
        }
        if (S_ISREG(status.st_mode)) {
            const auto size = static_cast<std::size_t>(status.st_size);
            splitter.expectAtMost(size > log.bytes ? size - log.bytes : 0);
        }
        if (log.bytes == 0) {
            log.otherEncoding =
                OtherEncodingOf(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        }
        log.bytes += static_cast<std::size_t>(count);
        if (!splitter.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) {
            break;
        }
    }
    log.lines = splitter.finish(&log.cutAtNul);
    return log;
}

std::vector<std::string> ReadLogFile(const std::string& path) {
    return ReadLogText(path).lines;
}

void SaveLogFile(const std::string& path, const std::vector<std::string>& lines) {
    const auto cannotCreate = [&path](int errorNumber) {
        return FileError(WithCause(std::string(ErrorMsg::CannotCreateFile), errorNumber), path);
    };
    if (path.empty()) {
        throw cannotCreate(ENOENT);
    }
    const std::string target = LinkedFile(path);
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        // a folder or a device is never replaced
        throw cannotCreate(S_ISDIR(existing.st_mode) ? EISDIR : 0);
    }

    std::string temporaryPath;
    FileDescriptor file(CreateTemporaryBeside(target, temporaryPath));
    if (file.get() < 0) {
        throw cannotCreate(errno);
    }
    if (replacing) {
        ::fchmod(file.get(), existing.st_mode & 07777);  // keeps the permissions it had
    }
    int writeError = 0;
    if (!WriteLines(file.get(), lines) || ::fsync(file.get()) != 0) {
        writeError = errno;
    }
    if (!file.close() && writeError == 0) {
        writeError = errno != 0 ? errno : EIO;
    }
    if (writeError != 0) {
        ::unlink(temporaryPath.c_str());
        throw FileError(WithCause(std::string(ErrorMsg::StreamWriteError), writeError));
    }
    if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporaryPath.c_str());
        throw cannotCreate(renameError);
    }
    SyncFolderOf(target);
}

bool FileHoldsLines(const std::string& path, const std::vector<std::string>& lines) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    if (static_cast<std::size_t>(status.st_size) != size) {
        return false;
    }
    // The file's bytes are compared, chunk by chunk, with the lines and their line ends.
    std::vector<char> buffer(kChunkBytes);
    auto line = lines.begin();
    std::size_t at = 0;  // within *line followed by CR LF
    std::size_t compared = 0;
    while (compared < size) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(count));
        compared += chunk.size();
        while (!chunk.empty()) {
            if (line == lines.end()) {
                return false;  // the file grew while it was read
            }
            if (at < line->size()) {
                const std::size_t length = std::min(chunk.size(), line->size() - at);
                if (chunk.substr(0, length) != std::string_view(*line).substr(at, length)) {
                    return false;
                }
                at += length;
                chunk.remove_prefix(length);
                continue;
            }
            if (chunk.front() != (at == line->size() ? '\r' : '\n')) {
                return false;
            }
            chunk.remove_prefix(1);
            if (++at == line->size() + 2) {
                ++line;
                at = 0;
            }
        }
    }
    return line == lines.end();
}

}  // namespace lumivex
