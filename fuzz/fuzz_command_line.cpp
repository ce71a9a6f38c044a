// The whole command line and the whole start-and-close cycle, from a file's bytes.
//
// "lumivex cabrillo FILE" prints the log that a close writes after a start with FILE as the
// backup. A start with the file as "Bak.log" and a close write exactly those bytes (a terminal
// gets them escaped); the next start and close write nothing, and "cabrillo" of what was written
// prints it again byte for byte: every log the program writes reads back into the same log.
// "score", "check" and "adif" take any file and fail, if at all, with a log problem.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/core/CommandLine.h"
#include "app/core/LogSession.h"
#include "cabrillo/core/Backup.h"

using namespace lumivex;

namespace {

// A folder of its own for the run, removed at its end.
class Folder {
  public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove(entry.path());
        }
    }

  private:
    std::filesystem::path path_;
};

void Put(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file's lines as cabrillo prints them: each escaped for a terminal, then CR LF.
std::string ForTerminal(const std::string& bytes) {
    std::string printed;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find("\r\n", at);
        end = end == std::string::npos ? bytes.size() : end;
        printed += EscapedForTerminal(std::string_view(bytes).substr(at, end - at)) + "\r\n";
        at = end + 2;
    }
    return printed;
}

int Run(const std::vector<std::string>& arguments, std::string& out, Terminals terminals = {}) {
    std::ostringstream output;
    std::ostringstream errors;
    const int status = RunCommand(arguments, output, errors, terminals);
    out = output.str();
    return status;
}

// One run of the window's session without the window: the start loads the backup, the close
// writes the log built from it.
void StartAndClose(const std::string& backupPath) {
    LogSession session;
    const Backup::Start start = session.startWithBackup(backupPath);
    FUZZ_CHECK(!WritesBeside(start.finding.condition));
    session.writeBackup(session.cabrilloLines());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    folder.empty();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string input = folder.file("input.log");
    const std::string backup = folder.file("Bak.log");
    Put(input, bytes);
    Put(backup, bytes);

    // Whatever the input, cabrillo prints what it read; a file that is no log or was not read
    // whole ends it with 1.
    std::string written;
    const int status = Run({"cabrillo", input}, written);
    FUZZ_CHECK(status == ExitStatus::Success || status == ExitStatus::LogProblem);
    StartAndClose(backup);
    FUZZ_CHECK(Bytes(backup) == written);
    std::string shown;
    Run({"cabrillo", input}, shown, {.output = true, .errors = true});
    FUZZ_CHECK(ForTerminal(written) == shown);

    const std::string kept = Bytes(backup);
    const std::size_t files = folder.entries();
    StartAndClose(backup);
    FUZZ_CHECK(Bytes(backup) == kept);
    FUZZ_CHECK(folder.entries() == files);  // nothing written: no generation kept

    // A log the program wrote is read whole.
    std::string again;
    FUZZ_CHECK(Run({"cabrillo", backup}, again) == ExitStatus::Success);
    FUZZ_CHECK(again == written);

    std::string report;
    for (const char* command : {"score", "check", "adif"}) {
        const int status = Run({command, input}, report);
        FUZZ_CHECK(status == ExitStatus::Success || status == ExitStatus::LogProblem);
    }
    return 0;
}
