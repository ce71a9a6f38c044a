#include "cabrillo/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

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

// The file that a path names: a symbolic link is followed, so that saving replaces the file it
// points to and keeps the link.
std::string ResolvedTarget(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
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

std::string WithCause(std::string message, int errorNumber) {
    if (errorNumber != 0) {
        message += ". ";
        message += std::generic_category().message(errorNumber);
    }
    return message;
}

std::vector<std::string> SplitLogText(std::string_view text, bool* cutAtNul) {
    const std::size_t nul = text.find('\0');
    if (cutAtNul) {
        *cutAtNul = nul != std::string_view::npos;
    }
    if (nul != std::string_view::npos) {
        text = text.substr(0, nul);
    }
    std::string decoded;
    if (IsMultiByteUtf8(text)) {
        decoded = Utf8ToWindows1252(text);
        text = decoded;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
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
    std::string text;
    if (S_ISREG(status.st_mode)) {
        text.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[kChunkBytes];
    while (true) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw cannotOpen(errno);
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    LogText log;
    log.bytes = text.size();
    log.lines = SplitLogText(text, &log.cutAtNul);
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
    const std::string target = ResolvedTarget(path);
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

}  // namespace lumivex
