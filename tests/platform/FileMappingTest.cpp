// A mapped file whose pages another program cuts away reads as zeros where they were; the
// pages written to in the mapping stay as written, and the file itself is never changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/FileMapping.h"

namespace lumivex {
namespace {

TEST(platform_FileMapping, PagesCutFromTheFileReadAsZerosAndWritesStayOwn) {
    const std::string path = testing::TempDir() + "mapped.bin";
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::string bytes(3 * page, 'x');
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    const FileMapping mapped = MapFile(fd, bytes.size(), 1);
    ASSERT_NE(mapped.bytes, nullptr);
    EXPECT_EQ(std::string(mapped.bytes, bytes.size()), bytes);
    EXPECT_EQ(mapped.bytes[bytes.size()], '\0');  // the room after the file
    mapped.bytes[0] = 'y';
    mapped.bytes[bytes.size()] = '\n';

    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(page / 2)), 0);
    EXPECT_EQ(mapped.bytes[0], 'y');
    EXPECT_EQ(mapped.bytes[page / 2 - 1], 'x');
    EXPECT_EQ(mapped.bytes[page + 5], '\0');
    EXPECT_EQ(mapped.bytes[3 * page - 1], '\0');
    EXPECT_EQ(mapped.bytes[bytes.size()], '\n');
    char first = 0;
    ASSERT_EQ(::pread(fd, &first, 1, 0), 1);
    EXPECT_EQ(first, 'x');

    EXPECT_TRUE(UnmapFile(mapped.bytes));
    char notMapped = 0;
    EXPECT_FALSE(UnmapFile(&notMapped));
    ::close(fd);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace lumivex
