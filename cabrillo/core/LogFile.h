// Log files on disk: single-byte lines, each followed by a carriage return and a line feed.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileStamp.h"

namespace lumivex {

// `message` followed by ". " and the system's text for `errorNumber` ("Stream write error. No
// space left on device"); `message` alone when the number is 0.
std::string WithCause(std::string message, int errorNumber);

// The lines of a text held in one buffer, with no allocation for each line: a million lines
// of a log cost the bytes of the file and nothing more. Each line in the buffer is followed by
// the line end that ended it in the file (a line feed, a carriage return and a line feed, or a
// lone carriage return), so that the buffer can be the file's own pages, never written to. A
// text without a lone carriage return, as every log, finds a line by searching for the next
// line feed. A view into a line stays valid while the lines live and are not changed.
class LogLines {
  public:
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterator() = default;
        std::string_view operator*() const {
            const char* stop = lineEnd_;
            if (stop > at_ && stop[-1] == '\r') {
                --stop;
            }
            return {at_, static_cast<std::size_t>(stop - at_)};
        }
        Iterator& operator++() {
            // The last line of a text that lost its line end (a mapped file cut while it is
            // read) ends at the end of the text, and the walk stops there.
            at_ = lineEnd_ < end_ ? lineEnd_ + 1 : end_;
            findLineEnd();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }
        bool operator<(const Iterator& other) const { return at_ < other.at_; }

      private:
        friend class LogLines;
        Iterator(const char* at, const char* end, bool loneCarriageReturns)
            : at_(at), end_(end), loneCarriageReturns_(loneCarriageReturns) {
            findLineEnd();
        }
        void findLineEnd();

        const char* at_ = nullptr;
        const char* lineEnd_ = nullptr;
        const char* end_ = nullptr;
        bool loneCarriageReturns_ = false;
    };

    using const_iterator = Iterator;

    LogLines() = default;
    explicit LogLines(const std::vector<std::string>& lines);
    LogLines(const LogLines& other);
    LogLines& operator=(const LogLines& other);
    LogLines(LogLines&& other) noexcept;
    LogLines& operator=(LogLines&& other) noexcept;
    ~LogLines();

    Iterator begin() const { return {data_, data_ + size_, loneCarriageReturns_}; }
    Iterator end() const { return {data_ + size_, data_ + size_, loneCarriageReturns_}; }
    bool empty() const { return size_ == 0; }
    // The bytes of the text, line ends included.
    std::size_t bytes() const { return size_; }
    // True when the lines are a mapped file's pages and the file was cut short meanwhile, so
    // that zeros stand where some of its text was.
    bool lostPages() const;
    // The first line that starts at byte `offset` or after it; end() when there is none.
    Iterator lineAtOrAfter(std::size_t offset) const;
    // The number of lines; counted on each call.
    std::size_t size() const;
    // Each line as a string of its own, for what keeps lines one by one (a list shown).
    std::vector<std::string> strings() const;

    friend bool operator==(const LogLines& a, const LogLines& b);
    friend bool operator==(const LogLines& lines, const std::vector<std::string>& strings);

  private:
    friend class LineSplitter;

    // Room for `more` bytes after the text, growing the buffer at most to `limit` bytes when
    // that is enough.
    void reserveMore(std::size_t more, std::size_t limit = 0);
    void assign(std::string_view text);
    void release() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    // A carriage return not followed by a line feed ends a line somewhere in the text.
    bool loneCarriageReturns_ = false;
};

void PrintTo(const LogLines& lines, std::ostream* out);

// Splits at CR LF, at a lone CR and at a lone LF. A line end at the very end adds no empty
// line, a NUL byte ends the text, and the empty text gives no line. Text that is well-formed
// UTF-8 with at least one multi-byte character (written by another logger) is converted to
// Windows-1252 first, unless a "CREATED-BY:" line names this program: the program writes
// Windows-1252, and its own log reads back as it was written whatever its bytes happen to
// form. Any other text keeps its bytes as they are. `cutAtNul`, when given, tells
// whether a NUL byte ended the text early.
LogLines SplitLogLines(std::string_view text, bool* cutAtNul = nullptr);
// The same lines as strings of their own.
std::vector<std::string> SplitLogText(std::string_view text, bool* cutAtNul = nullptr);

// True when a "CREATED-BY:" line of `lines` names this program (its value starts with the
// program's name, followed by a blank or nothing).
bool WrittenByThisProgram(const std::vector<std::string>& lines);
bool WrittenByThisProgram(const LogLines& lines);

// The file that `path` names once its symbolic links are followed, also when that file does not
// exist yet; `path` itself when it is no link, or when its links go round in a loop.
std::string LinkedFile(const std::string& path);

struct LogText {
    LogLines lines;
    std::size_t bytes = 0;  // the bytes read: all of the file, or up to a NUL byte
    bool cutAtNul = false;  // a NUL byte ended the text before the end of the file
    // The file's size or time changed between the start and the end of the reading: another
    // program wrote it meanwhile, and the lines may hold part of each version.
    bool changed = false;
    // The file read and how it stood when the reading began, to tell a change that came later,
    // while its lines were still being looked through (ChangedSinceRead). Empty for lines that
    // were read from no file.
    std::string path;
    FileStamp stamp;
    // "UTF-16" or "UTF-32" when the file starts as text in that encoding (by its byte-order
    // mark, or by the NUL bytes beside its ASCII characters); empty for single-byte text.
    std::string otherEncoding;
};

// The encoding that the first bytes of a file show, as LogText::otherEncoding.
std::string OtherEncodingOf(std::string_view head);

// The whole file, cut into lines as it is read; a NUL byte ends the reading. A file changed
// meanwhile is noted (`changed`); a large file's lines are its mapped pages, so one cut short
// later still shows (LogLines::lostPages), and its lines are never walked past their end.
// Throws FileError
// "Cannot open file <path>" when the path is missing, unreadable or a folder, followed by the
// cause (". Permission denied").
LogText ReadLogText(const std::string& path);
// True when the file of `text` changed while it was read or since: its size or time differ
// from the stamp (or it is gone), or it was cut short while its mapped lines were looked
// through. False for lines read from no file.
bool ChangedSinceRead(const LogText& text);
// The lines of ReadLogText.
std::vector<std::string> ReadLogFile(const std::string& path);

// Writes every line followed by CR LF, replacing the file as a whole (the file that a symbolic
// link names, keeping the link): the lines go to a new file
// in the same folder, which is flushed to disk and then renamed over the target. On any failure
// the earlier file stays as it was and the new file is removed. Throws FileError
// "Cannot create file <path>" when the file cannot be created (missing folder, a folder or
// other non-file of that name, ...) and "Stream write error" when the data cannot be written,
// each followed by the cause when the system names one (". No space left on device").
// Safe to call from several threads at once for different paths.
void SaveLogFile(const std::string& path, const std::vector<std::string>& lines);
// The same for lines held elsewhere, one view each.
void SaveLogViews(const std::string& path, std::span<const std::string_view> lines);

// Hands the lines of a log to `take` one at a time, in order; a view is valid only during its
// call.
using LineSink = std::function<void(std::string_view line)>;
using LineSource = std::function<void(const LineSink& take)>;

// Replaces the file as SaveLogFile does with the lines that `source` hands over, unless the file
// holds exactly those lines already: then nothing is written and the result is false. The lines
// are compared with the file and written as they come, never held whole. `beforeReplace`, when
// given, runs once the new file is written and flushed, just before it takes the file's place;
// what it throws leaves the file as it was. What `source` throws does the same.
bool ReplaceLogFile(const std::string& path, const LineSource& source,
                    const std::function<void()>& beforeReplace = {});

// The same for the file's text handed over in pieces, each a run of whole lines with their line
// ends (CR LF) or any part of such a run; the pieces together are the file.
using TextSink = std::function<void(std::string_view text)>;
using TextSource = std::function<void(const TextSink& take)>;
bool ReplaceLogText(const std::string& path, const TextSource& source,
                    const std::function<void()>& beforeReplace = {});

// True when the file holds exactly the bytes that SaveLogFile writes for `lines`; false also
// when it cannot be read. A file of another size is not read.
bool FileHoldsLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace lumivex
