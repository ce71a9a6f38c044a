// The cores on log files, side by side with two floors measured on the same file in the same
// run: reading its bytes, and splitting them into lines with a plain memchr loop. Each step runs
// a few times and its fastest run counts; its peak memory is how far the resident set rose
// above where it stood when the step began.
//
//   lumivex_file_bench FILE ...             every step on each file
//   lumivex_file_bench --reject FILE ...    only the read and the load, for files that are not logs
//
// One line per step and file, tab-separated: file, QSOs, bytes, step, ms, ns per QSO, MB/s,
// peak MB.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/LogSession.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LogFile.h"
#include "check/core/DupeIndex.h"
#include "check/core/LogCheck.h"

namespace lumivex {
namespace {

// A field of /proc/self/status in kB.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) {
            return std::stol(line.substr(length + 1));
        }
    }
    return 0;
}

// Gives freed memory back and starts the peak anew at the resident set of now.
long ResetPeak() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKb("VmRSS:");
}

struct Figure {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

// The fastest of a few runs; `runs` 1 for work that changes what a second run finds.
Figure Measure(const std::function<void()>& work, int runs = 20) {
    using Clock = std::chrono::steady_clock;
    Figure figure;
    double total = 0;
    for (int run = 0; run < runs && (run < 3 || total < 500); ++run) {
        const long before = ResetPeak();
        const auto start = Clock::now();
        work();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const long peak = StatusKb("VmHWM:");
        total += milliseconds;
        if (run == 0 || milliseconds < figure.milliseconds) {
            figure.milliseconds = milliseconds;
        }
        figure.peakMegabytes = std::max(figure.peakMegabytes, (peak - before) / 1024.0);
    }
    return figure;
}

// Reads the whole file into `bytes`, which keeps its memory from one read to the next, as `wc`
// or `cat` reuse their buffer: the floor is the copy out of the system's file cache, not the
// faulting-in of fresh pages, which a reader that maps the file never pays.
std::size_t ReadBytesInto(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        bytes.clear();
        return 0;
    }
    const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
    ::lseek(fd, 0, SEEK_SET);
    if (bytes.size() < size) {
        bytes.resize(size);
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, bytes.data() + done, size - done);
        if (count <= 0) {
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    ::close(fd);
    return done;
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    bytes.resize(ReadBytesInto(path, bytes));
    return bytes;
}

// The floor of any reader: each line found with memchr and kept as a view.
std::size_t SplitLines(std::string_view bytes, std::vector<std::string_view>& lines) {
    lines.clear();
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    while (at < end) {
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* stop = newline ? newline : end;
        lines.emplace_back(at, stop > at && stop[-1] == '\r' ? stop - at - 1 : stop - at);
        at = stop + 1;
    }
    return lines.size();
}

// A session started with the file as its backup, as the window's start and `lumivex cabrillo`.
std::unique_ptr<LogSession> LoadSession(const std::string& path) {
    auto session = std::make_unique<LogSession>();
    session->startWithLines(ReadLogText(path).lines);
    return session;
}

class Printer {
  public:
    Printer(std::string file, std::size_t qsos, std::size_t bytes)
        : file_(std::move(file)), qsos_(qsos), bytes_(bytes) {}

    void print(const char* step, const Figure& figure) const {
        const double perQso =
            qsos_ > 0 ? figure.milliseconds * 1e6 / static_cast<double>(qsos_) : 0.0;
        const double megabytesPerSecond =
            figure.milliseconds > 0 ? static_cast<double>(bytes_) / 1e3 / figure.milliseconds : 0;
        std::printf("%s\t%zu\t%zu\t%s\t%.2f\t%.1f\t%.1f\t%.1f\n", file_.c_str(), qsos_, bytes_,
                    step, figure.milliseconds, perQso, megabytesPerSecond, figure.peakMegabytes);
        std::fflush(stdout);
    }

  private:
    std::string file_;
    std::size_t qsos_;
    std::size_t bytes_;
};

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void BenchFile(const std::string& path, bool everyStep) {
    std::size_t bytes = 0;
    std::size_t qsos = 0;
    {
        const std::string text = ReadBytes(path);
        bytes = text.size();
        if (everyStep) {
            qsos = ReadCabrilloLog(ReadLogText(path).lines).qsoLines;
        }
    }
    const Printer printer(BaseName(path), qsos, bytes);

    {
        std::string buffer = ReadBytes(path);
        printer.print("floor: read bytes", Measure([&] {
                          if (ReadBytesInto(path, buffer) != bytes) {
                              std::fprintf(stderr, "%s changed while measured\n", path.c_str());
                          }
                      }));
    }
    {
        const std::string text = ReadBytes(path);
        std::vector<std::string_view> lines;
        printer.print("floor: split lines", Measure([&] { SplitLines(text, lines); }));
    }
    printer.print("read lines", Measure([&] { (void)ReadLogText(path).lines.empty(); }));
    printer.print("load", Measure([&] { (void)LoadSession(path)->log().rowCount(); }));
    if (!everyStep) {
        return;
    }

    const std::unique_ptr<LogSession> session = LoadSession(path);
    LogDocument& log = session->log();
    // What the background backup copies on the window's thread before its worker writes.
    printer.print("copy of the rows", Measure([&] {
                      const QsoRows copy = log.rows();
                      (void)copy.storedRows();
                  }));
    {
        // The first build after a load numbers every row; later builds find the numbers there.
        const std::unique_ptr<LogSession> fresh = LoadSession(path);
        printer.print("numbering after a load",
                      Measure([&] { NumberWrittenRows(fresh->log()); }, 1));
    }
    HeldLines lines;
    printer.print("Cabrillo build", Measure([&] { lines = session->buildCabrilloLog(); }));
    const std::string copy = path + ".saved";
    printer.print("save", Measure([&] { SaveLogViews(copy, lines.views()); }));
    ::unlink(copy.c_str());
    lines = {};

    printer.print("score", Measure([&] { (void)session->score().size(); }));
    printer.print("dupe index and check", Measure([&] {
                      const DupeIndex dupes(log);
                      (void)CheckLog(log, dupes).size();
                  }));
}

}  // namespace
}  // namespace lumivex

int main(int argc, char* argv[]) {
    bool everyStep = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--reject") {
            everyStep = false;
            continue;
        }
        try {
            lumivex::BenchFile(argument, everyStep);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", argument.c_str(), error.what());
            return 1;
        }
    }
    return 0;
}
