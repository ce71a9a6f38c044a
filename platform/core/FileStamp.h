// What tells one state of a file from another, to find out that another program wrote a file
// while it was being read: which file it is, its size and when it was last written.
#pragma once

#include <optional>
#include <string>

namespace lumivex {

struct FileStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long writtenSeconds = 0;
    long long writtenNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file open as `fd`, or of the file that `path` names (its links followed);
// nothing when the system cannot tell (the file is gone).
std::optional<FileStamp> StampOfOpenFile(int fd);
std::optional<FileStamp> StampOfFile(const std::string& path);

}  // namespace lumivex
