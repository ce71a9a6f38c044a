/*
 * Reads a file's stamp with stat or fstat: StampOf copies the device, inode, size and nanosecond
 * write time into a FileStamp, and both public calls give nothing when the system call fails.
 */
#include "platform/core/FileStamp.h"

#include <sys/stat.h>

namespace lumivex {

namespace {

FileStamp StampOf(const struct stat& status) {
    return {static_cast<unsigned long long>(status.st_dev),
            static_cast<unsigned long long>(status.st_ino), static_cast<long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec),
            static_cast<long long>(status.st_mtim.tv_nsec)};
}

}  // namespace

// fstat asks the open descriptor itself, so it still answers after the path is renamed or removed.
std::optional<FileStamp> StampOfOpenFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return StampOf(status);
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return StampOf(status);
}

}  // namespace lumivex
