// The modification time that tells which of two logs of one station was sent last.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/FileTime.h"

namespace lumivex {
namespace {

// The write time is set 30 hours back so it cannot match the moment the file was written by
// chance. The expected value is that time moved to the system clock and counted in nanoseconds
// since its epoch. A missing file gives nullopt.
TEST(platform_FileTime, TheTimeTheFileWasWrittenOrNothing) {
    const std::string path = testing::TempDir() + "file-time.log";
    std::ofstream(path) << "QSO:";
    const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::hours(30);
    std::filesystem::last_write_time(path, then);
    const std::optional<std::int64_t> written = FileModifiedTime(path);
    ASSERT_TRUE(written.has_value());
    const auto system = std::filesystem::file_time_type::clock::to_sys(then);
    const std::int64_t expected =
        std::chrono::duration_cast<std::chrono::nanoseconds>(system.time_since_epoch()).count();
    EXPECT_EQ(*written, expected);
    EXPECT_EQ(FileModifiedTime(path + ".missing"), std::nullopt);
}

}  // namespace
}  // namespace lumivex
