#include "cabrillo/core/LogFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/TagSearch.h"
#include "cabrillo/core/Utf8Text.h"
#include "platform/core/Errors.h"
#include "platform/core/FileMapping.h"
#include "platform/core/HugePages.h"
#include "platform/core/Progress.h"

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

template <typename Lines>
bool WriteLines(int fd, const Lines& lines) {
    std::string chunk;
    chunk.reserve(kChunkBytes);
    std::size_t done = 0;
    for (const std::string_view line : lines) {
        ReportProgressEvery(done++, lines.size());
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

namespace {

template <typename Lines>
bool NamesThisProgram(const Lines& lines) {
    for (const std::string_view line : lines) {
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

}  // namespace

bool WrittenByThisProgram(const std::vector<std::string>& lines) {
    return NamesThisProgram(lines);
}

bool WrittenByThisProgram(const LogLines& lines) {
    return NamesThisProgram(lines);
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

// The first carriage return or line feed from `at` on; `end` when there is none. Lines that
// end in lone carriage returns are short and many where they come from binary files, so the
// search runs inline, sixteen bytes at a time.
const char* FindLineBreak(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const int breaks = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, lineFeed)));
        if (breaks != 0) {
            return at + std::countr_zero(static_cast<unsigned>(breaks));
        }
    }
#endif
    for (; at < end; ++at) {
        if (*at == '\r' || *at == '\n') {
            return at;
        }
    }
    return end;
}

}  // namespace

void LogLines::Iterator::findLineEnd() {
    if (at_ >= end_) {
        lineEnd_ = at_;
        return;
    }
    // The text ends in a line end, so one is found, unless the text changed since it was split:
    // a mapped file cut meanwhile reads as zeros where its lines were. The line then ends at
    // the end of the text, never past it.
    if (!loneCarriageReturns_) {
        const void* const lineFeed = std::memchr(at_, '\n', static_cast<std::size_t>(end_ - at_));
        lineEnd_ = lineFeed != nullptr ? static_cast<const char*>(lineFeed) : end_;
        return;
    }
    lineEnd_ = FindLineBreak(at_, end_);
    if (lineEnd_ < end_ && *lineEnd_ == '\r' && lineEnd_ + 1 < end_ && lineEnd_[1] == '\n') {
        ++lineEnd_;
    }
}

LogLines::Iterator LogLines::lineAtOrAfter(std::size_t offset) const {
    if (offset == 0) {
        return begin();
    }
    if (offset >= size_) {
        return end();
    }
    // The line end at or after the byte before `offset` ends the line before the one sought.
    const Iterator before(data_ + offset - 1, data_ + size_, loneCarriageReturns_);
    return {std::min<const char*>(before.lineEnd_ + 1, data_ + size_), data_ + size_,
            loneCarriageReturns_};
}

LogLines::LogLines(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += line.size() + 1;
    }
    reserveMore(bytes);
    for (const std::string& line : lines) {
        std::memcpy(data_ + size_, line.data(), line.size());
        size_ += line.size();
        data_[size_++] = '\n';
    }
}

LogLines::LogLines(const LogLines& other) {
    assign(std::string_view(other.data_, other.size_));
    loneCarriageReturns_ = other.loneCarriageReturns_;
}

LogLines& LogLines::operator=(const LogLines& other) {
    if (this != &other) {
        LogLines copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LogLines::LogLines(LogLines&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      loneCarriageReturns_(std::exchange(other.loneCarriageReturns_, false)) {}

LogLines& LogLines::operator=(LogLines&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        loneCarriageReturns_ = std::exchange(other.loneCarriageReturns_, false);
    }
    return *this;
}

LogLines::~LogLines() {
    release();
}

void LogLines::assign(std::string_view text) {
    size_ = 0;
    reserveMore(text.size(), text.size());
    if (!text.empty()) {
        std::memcpy(data_, text.data(), text.size());
    }
    size_ = text.size();
}

namespace {

// Blocks this large are mapped from the system of their own and grow by remapping, which
// moves no byte: the text never stands twice while it grows, and freed room goes back at once.
constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

char* Mapped(std::size_t bytes) {
    void* const block =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(block);
}

// Only a request: a file of a gigabyte takes a fault for each 2 MB, not for each 4 kB. The
// whole mapping asks, so that it stays one mapping that can be remapped.
void AskForHugePages(char* block, std::size_t bytes) {
    ::madvise(block, bytes, MADV_HUGEPAGE);
}

}  // namespace

void LogLines::release() noexcept {
    if (capacity_ >= kMappedBytes) {
        if (!UnmapFile(data_)) {
            ::munmap(data_, capacity_);
        }
    } else {
        std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    loneCarriageReturns_ = false;
}

void LogLines::reserveMore(std::size_t more, std::size_t limit) {
    const std::size_t needed = size_ + more;
    if (needed <= capacity_) {
        return;
    }
    std::size_t capacity = std::max(needed, capacity_ * 2);
    if (limit >= needed) {
        capacity = std::min(capacity, limit);
    }
    if (capacity < kMappedBytes) {
        char* const grown = static_cast<char*>(std::realloc(data_, capacity));
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        data_ = grown;
        capacity_ = capacity;
        return;
    }
    constexpr std::size_t kPage = 4096;
    capacity = (capacity + kPage - 1) / kPage * kPage;
    char* grown = nullptr;
    if (capacity_ >= kMappedBytes) {
        void* const moved = ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) {
            throw std::bad_alloc();
        }
        grown = static_cast<char*>(moved);
    } else {
        grown = Mapped(capacity);
        if (size_ > 0) {
            std::memcpy(grown, data_, size_);
        }
        std::free(data_);
    }
    data_ = grown;
    capacity_ = capacity;
    AskForHugePages(data_, capacity_);
}

bool LogLines::lostPages() const {
    return capacity_ >= kMappedBytes && MappingLostPages(data_);
}

std::size_t LogLines::size() const {
    if (loneCarriageReturns_) {
        return static_cast<std::size_t>(std::distance(begin(), end()));
    }
    return static_cast<std::size_t>(std::count(data_, data_ + size_, '\n'));
}

std::vector<std::string> LogLines::strings() const {
    std::vector<std::string> lines;
    lines.reserve(size());
    for (const std::string_view line : *this) {
        lines.emplace_back(line);
    }
    return lines;
}

bool operator==(const LogLines& a, const LogLines& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const LogLines& lines, const std::vector<std::string>& strings) {
    return std::equal(
        lines.begin(), lines.end(), strings.begin(), strings.end(),
        [](std::string_view line, const std::string& string) { return line == string; });
}

void PrintTo(const LogLines& lines, std::ostream* out) {
    *out << '{';
    for (const std::string_view line : lines) {
        *out << " \"" << line << '"';
    }
    *out << " }";
}

// Cuts text into lines as it comes, piece by piece, into the one buffer of LogLines: the pieces
// are read straight into it (or are the file's pages) and every line end stays as it stands;
// the text is only noted to hold lone carriage returns. A NUL byte ends the text. Whether the
// text is UTF-8 to convert is known only at its end.
class LineSplitter {
  public:
    // The bytes still to come (the rest of the file), when known.
    void expectAtMost(std::size_t bytes) { bytesToCome_ = bytes; }

    // Takes `text` as the buffer, its bytes still to be taken with took(); the buffer holds
    // `capacity` bytes and keeps room for a line end after the text.
    void adopt(FileMapping text, std::size_t capacity) {
        lines_.release();
        lines_.data_ = text.bytes;
        lines_.capacity_ = capacity;
    }

    // Room for the next `bytes` bytes at the end of the text.
    char* room(std::size_t bytes) {
        lines_.reserveMore(bytes, lines_.size_ + bytesToCome_ + 1);
        return lines_.data_ + lines_.size_;
    }

    // Takes the `count` bytes written into room(); false once a NUL byte has ended the text
    // (the rest is not read).
    bool took(std::size_t count) {
        char* const piece = lines_.data_ + lines_.size_;
        char* const nul = static_cast<char*>(std::memchr(piece, '\0', count));
        if (nul != nullptr) {
            cutAtNul_ = true;
            count = static_cast<std::size_t>(nul - piece);
        }
        const char* const end = piece + count;
        if (count > 0 && carriageReturnLast_ && *piece != '\n') {
            lines_.loneCarriageReturns_ = true;
        }
        if (count > 0) {
            carriageReturnLast_ = false;
        }
        for (const char* at = piece; !lines_.loneCarriageReturns_;) {
            const auto* const carriageReturn =
                static_cast<const char*>(std::memchr(at, '\r', end - at));
            if (carriageReturn == nullptr) {
                break;
            }
            if (carriageReturn + 1 == end) {
                carriageReturnLast_ = true;  // the next piece tells
                break;
            }
            if (carriageReturn[1] != '\n') {
                lines_.loneCarriageReturns_ = true;
            }
            at = carriageReturn + 1;
        }
        if (ascii_) {
            unsigned char high = 0;
            for (const char* at = piece; at < end; ++at) {
                high |= static_cast<unsigned char>(*at);
            }
            ascii_ = high < 0x80;
        }
        lines_.size_ += count;
        bytesToCome_ = bytesToCome_ > count ? bytesToCome_ - count : 0;
        // A line longer than any log holds gets room up to the end of the file at once: a line
        // of a gigabyte takes its own size, not the double of a copy made while growing.
        if (const char* lineEnd = static_cast<const char*>(memrchr(piece, '\n', count))) {
            lineStart_ = static_cast<std::size_t>(lineEnd + 1 - lines_.data_);
        }
        if (lines_.size_ - lineStart_ > kLongLine) {
            lines_.reserveMore(bytesToCome_ + 1, lines_.size_ + bytesToCome_ + 1);
        }
        return nul == nullptr;
    }

    LogLines finish(bool* cutAtNul) {
        if (carriageReturnLast_) {
            lines_.loneCarriageReturns_ = true;
        }
        const char last = lines_.size_ > 0 ? lines_.data_[lines_.size_ - 1] : '\n';
        if (last != '\n' && !(last == '\r' && lines_.loneCarriageReturns_)) {
            lines_.reserveMore(1);
            lines_.data_[lines_.size_++] = '\n';
        }
        if (cutAtNul) {
            *cutAtNul = cutAtNul_;
        }
        // A line end never falls inside a UTF-8 sequence, so the text is well-formed exactly
        // when each of its lines is, and converts as a whole: a byte-order mark is dropped only
        // at its very start.
        const std::string_view text(lines_.data_, lines_.size_);
        if (!ascii_ && IsMultiByteUtf8(text) && !WrittenByThisProgram(lines_)) {
            LogLines converted;
            converted.assign(Utf8ToWindows1252(text));
            converted.loneCarriageReturns_ = lines_.loneCarriageReturns_;
            return converted;
        }
        return std::move(lines_);
    }

  private:
    static constexpr std::size_t kLongLine = 1 << 20;

    LogLines lines_;
    std::size_t bytesToCome_ = 0;
    std::size_t lineStart_ = 0;
    bool carriageReturnLast_ = false;
    bool cutAtNul_ = false;
    bool ascii_ = true;
};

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

LogLines SplitLogLines(std::string_view text, bool* cutAtNul) {
    LineSplitter splitter;
    if (!text.empty()) {
        splitter.expectAtMost(text.size());
        std::memcpy(splitter.room(text.size()), text.data(), text.size());
        splitter.took(text.size());
    }
    return splitter.finish(cutAtNul);
}

std::vector<std::string> SplitLogText(std::string_view text, bool* cutAtNul) {
    return SplitLogLines(text, cutAtNul).strings();
}

bool ChangedSinceRead(const LogText& text) {
    if (text.changed || text.lines.lostPages()) {
        return true;
    }
    return !text.path.empty() && StampOfFile(text.path) != text.stamp;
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
    const bool sized = S_ISREG(status.st_mode);
    const auto size = static_cast<std::size_t>(sized ? status.st_size : 0);
    LogText log;
    if (sized) {
        log.path = path;
        log.stamp = StampOfOpenFile(file.get()).value_or(FileStamp{});
    }
    // A regular file whose size or time differ at the end of the reading was written meanwhile.
    const auto noteChange = [&file, sized, &log] {
        log.changed = sized && StampOfOpenFile(file.get()) != log.stamp;
    };
    LineSplitter splitter;
    if (size >= kMappedBytes) {
        // A large file is read where the system holds it, not copied into fresh memory: the
        // text stands there once, and only a page whose line ends change is copied.
        if (const FileMapping mapped = MapFile(file.get(), size, 1); mapped.bytes != nullptr) {
            splitter.adopt(mapped, mapped.mappedBytes);
            log.otherEncoding = OtherEncodingOf(std::string_view(mapped.bytes, kChunkBytes));
            // Taken in pieces that stay in the cache while each is looked through.
            constexpr std::size_t kPiece = std::size_t{1} << 18;
            while (log.bytes < size) {
                const std::size_t piece = std::min(kPiece, size - log.bytes);
                splitter.expectAtMost(size - log.bytes);
                log.bytes += piece;
                if (!splitter.took(piece)) {
                    break;
                }
            }
            log.lines = splitter.finish(&log.cutAtNul);
            noteChange();
            return log;
        }
    }
    // The bytes go straight into the lines' buffer, which a file of known size fills exactly;
    // a small read at its end finds the end (or what was added meanwhile).
    constexpr std::size_t kLargestRead = std::size_t{1} << 20;
    std::array<char, 4096> probe;
    while (true) {
        const bool atEnd = sized && log.bytes >= size;
        // A file of NUL bytes stops at its first piece.
        std::size_t want = log.bytes == 0 ? kChunkBytes : kLargestRead;
        if (sized && !atEnd) {
            want = std::min(want, size - log.bytes);
            splitter.expectAtMost(size - log.bytes);
        }
        if (atEnd) {
            splitter.expectAtMost(0);
        }
        char* const room = atEnd ? probe.data() : splitter.room(want);
        const ssize_t count = ::read(file.get(), room, atEnd ? probe.size() : want);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw cannotOpen(errno);
        }
        const auto bytes = static_cast<std::size_t>(count);
        if (atEnd) {
            std::memcpy(splitter.room(bytes), room, bytes);
        }
        if (log.bytes == 0) {
            log.otherEncoding = OtherEncodingOf(std::string_view(room, bytes));
        }
        log.bytes += bytes;
        if (!splitter.took(bytes)) {
            break;
        }
    }
    log.lines = splitter.finish(&log.cutAtNul);
    noteChange();
    return log;
}

std::vector<std::string> ReadLogFile(const std::string& path) {
    return ReadLogText(path).lines.strings();
}

namespace {

template <typename Lines>
void SaveLines(const std::string& path, const Lines& lines) {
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

template <typename Lines>
bool HoldsLines(const std::string& path, const Lines& lines) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    std::size_t size = 0;
    for (const std::string_view line : lines) {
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

// A new version of a file written beside it a line or a piece of text at a time, compared with
// the file as it goes: while every byte so far is what the file holds, nothing is written; at
// the first byte that differs the new file is made, starting with the bytes that matched
// (copied from the old file), and from there the text goes to it in large writes.
class LineReplace {
  public:
    explicit LineReplace(const std::string& path)
        : path_(path), target_(LinkedFile(path)), buffer_(kWriteBytes, '\0') {
        if (path.empty()) {
            throw cannotCreate(ENOENT);
        }
        replacing_ = ::stat(target_.c_str(), &existing_) == 0;
        if (replacing_ && !S_ISREG(existing_.st_mode)) {
            // a folder or a device is never replaced
            throw cannotCreate(S_ISDIR(existing_.st_mode) ? EISDIR : 0);
        }
        if (replacing_) {
            old_ = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
        }
        matching_ = old_ >= 0;
    }
    ~LineReplace() {
        if (old_ >= 0) {
            ::close(old_);
        }
        if (file_ >= 0) {
            ::close(file_);
        }
        if (!temporaryPath_.empty()) {
            ::unlink(temporaryPath_.c_str());
        }
    }
    LineReplace(const LineReplace&) = delete;
    LineReplace& operator=(const LineReplace&) = delete;

    void add(std::string_view line) {
        addText(line);
        addText("\r\n");
    }

    // Bytes of whole lines with their line ends, or a part of them: while they are what the
    // old file holds they are only counted; from the first byte that differs on, they are
    // written.
    void addText(std::string_view text) {
        if (matching_) {
            const std::size_t same = matching(text);
            matched_ += same;
            if (same == text.size()) {
                return;
            }
            text.remove_prefix(same);
        }
        if (file_ < 0) {
            startWriting();
        }
        put(text);
    }

    // Ends the writing: false when the file holds exactly the lines added, and nothing was
    // written; else the new file is flushed to disk, `beforeReplace` runs and the new file
    // replaces the old one.
    bool finish(const std::function<void()>& beforeReplace) {
        if (matching_ && matched_ == static_cast<std::size_t>(existing_.st_size) && atOldEnd()) {
            return false;
        }
        if (file_ < 0) {
            startWriting();
        }
        int writeError = 0;
        if (!WriteAll(file_, std::string_view(buffer_).substr(0, filled_)) || ::fsync(file_) != 0) {
            writeError = errno;
        }
        const int fd = std::exchange(file_, -1);
        if (::close(fd) != 0 && writeError == 0) {
            writeError = errno != 0 ? errno : EIO;
        }
        if (writeError != 0) {
            throw FileError(WithCause(std::string(ErrorMsg::StreamWriteError), writeError));
        }
        if (beforeReplace) {
            beforeReplace();
        }
        if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
            throw cannotCreate(errno);
        }
        temporaryPath_.clear();
        SyncFolderOf(target_);
        return true;
    }

  private:
    // Large writes, and the disk asked to start on each few megabytes as they are written, so
    // that the flush at the end waits only for the last of them.
    static constexpr std::size_t kWriteBytes = std::size_t{1} << 20;
    static constexpr std::size_t kStartDiskBytes = std::size_t{8} << 20;

    FileError cannotCreate(int errorNumber) const {
        return FileError(WithCause(std::string(ErrorMsg::CannotCreateFile), errorNumber), path_);
    }

    // How many of the first bytes of `bytes` are the old file's next bytes, reading it on as
    // needed.
    std::size_t matching(std::string_view bytes) {
        std::size_t same = 0;
        while (same < bytes.size()) {
            if (oldAt_ == oldRead_.size() && !readOld()) {
                return same;
            }
            const std::size_t length = std::min(bytes.size() - same, oldRead_.size() - oldAt_);
            const char* const mine = bytes.data() + same;
            const char* const theirs = oldRead_.data() + oldAt_;
            std::size_t equal = length;
            if (std::memcmp(mine, theirs, length) != 0) {
                equal = static_cast<std::size_t>(std::mismatch(mine, mine + length, theirs).first -
                                                 mine);
            }
            same += equal;
            oldAt_ += equal;
            if (equal < length) {
                return same;
            }
        }
        return same;
    }

    bool atOldEnd() { return oldAt_ == oldRead_.size() && !readOld(); }

    // The next piece of the old file; false at its end or when it cannot be read.
    bool readOld() {
        oldRead_.resize(kChunkBytes * 4);
        oldAt_ = 0;
        while (true) {
            const ssize_t count = ::read(old_, oldRead_.data(), oldRead_.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            oldRead_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
            return count > 0;
        }
    }

    // Makes the new file and puts into it the bytes of the old one that matched.
    void startWriting() {
        matching_ = false;
        file_ = CreateTemporaryBeside(target_, temporaryPath_);
        if (file_ < 0) {
            temporaryPath_.clear();
            throw cannotCreate(errno);
        }
        if (replacing_) {
            ::fchmod(file_, existing_.st_mode & 07777);  // keeps the permissions it had
        }
        for (std::size_t copied = 0; copied < matched_;) {
            const std::size_t piece = std::min(buffer_.size(), matched_ - copied);
            const ssize_t count = ::pread(old_, buffer_.data(), piece, static_cast<off_t>(copied));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                throw FileError(
                    WithCause(std::string(ErrorMsg::StreamWriteError), count < 0 ? errno : EIO));
            }
            filled_ = static_cast<std::size_t>(count);
            flush();
            copied += static_cast<std::size_t>(count);
        }
    }

    void put(std::string_view bytes) {
        while (!bytes.empty()) {
            if (filled_ == 0 && bytes.size() >= buffer_.size()) {
                // A large piece goes to the file as it is.
                writeOut(bytes);
                return;
            }
            const std::size_t length = std::min(bytes.size(), buffer_.size() - filled_);
            std::memcpy(buffer_.data() + filled_, bytes.data(), length);
            filled_ += length;
            bytes.remove_prefix(length);
            if (filled_ == buffer_.size()) {
                flush();
            }
        }
    }

    void flush() {
        writeOut(std::string_view(buffer_).substr(0, filled_));
        filled_ = 0;
    }

    void writeOut(std::string_view bytes) {
        if (!WriteAll(file_, bytes)) {
            throw FileError(WithCause(std::string(ErrorMsg::StreamWriteError), errno));
        }
        written_ += bytes.size();
#if defined(SYNC_FILE_RANGE_WRITE)
        if (written_ - started_ >= kStartDiskBytes) {
            ::sync_file_range(file_, static_cast<off_t>(started_),
                              static_cast<off_t>(written_ - started_), SYNC_FILE_RANGE_WRITE);
            started_ = written_;
        }
#endif
    }

    std::string path_;
    std::string target_;
    struct stat existing_ {};
    bool replacing_ = false;
    int old_ = -1;
    bool matching_ = false;
    std::size_t matched_ = 0;  // bytes at the start that are the old file's
    std::vector<char> oldRead_;
    std::size_t oldAt_ = 0;
    int file_ = -1;
    std::string temporaryPath_;
    std::string buffer_;
    std::size_t filled_ = 0;
    std::size_t written_ = 0;
    std::size_t started_ = 0;  // bytes the disk was asked to start on
};

}  // namespace

bool ReplaceLogFile(const std::string& path, const LineSource& source,
                    const std::function<void()>& beforeReplace) {
    LineReplace replace(path);
    source([&replace](std::string_view line) { replace.add(line); });
    return replace.finish(beforeReplace);
}

bool ReplaceLogText(const std::string& path, const TextSource& source,
                    const std::function<void()>& beforeReplace) {
    LineReplace replace(path);
    source([&replace](std::string_view text) { replace.addText(text); });
    return replace.finish(beforeReplace);
}

void SaveLogFile(const std::string& path, const std::vector<std::string>& lines) {
    SaveLines(path, lines);
}

void SaveLogViews(const std::string& path, std::span<const std::string_view> lines) {
    SaveLines(path, lines);
}

bool FileHoldsLines(const std::string& path, const std::vector<std::string>& lines) {
    return HoldsLines(path, lines);
}

}  // namespace lumivex
