/*
 * Gives a file's modification time from stat as one nanosecond count, or nothing when stat fails.
 */
#include "platform/core/FileTime.h"

#include <sys/stat.h>

namespace lumivex {

std::optional<std::int64_t> FileModifiedTime(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
    // 2 seconds and 500 nanoseconds give 2000000500.
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNanosPerSecond +
           static_cast<std::int64_t>(status.st_mtim.tv_nsec);
}

}  // namespace lumivex
