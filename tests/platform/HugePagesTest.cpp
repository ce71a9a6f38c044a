// Blocks of the huge-page allocator: large ones aligned to a huge page, small ones from the heap,
// and a container on it keeps its bytes as it grows across the size where the two meet.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/HugePages.h"

namespace lumivex {
namespace {

TEST(platform_HugePages, LargeBlocksAreAlignedAndWholeAndSmallOnesWork) {
    for (const std::size_t bytes :
         {std::size_t{2}, kHugePageBytes - 1, kHugePageBytes, 3 * kHugePageBytes + 5}) {
        auto* block = static_cast<unsigned char*>(AllocateLarge(bytes));
        if (bytes >= kHugePageBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePageBytes, 0u) << bytes;
        }
        block[0] = 1;
        block[bytes - 1] = 2;
        EXPECT_EQ(block[0] + block[bytes - 1], 3) << bytes;
        FreeLarge(block, bytes);
    }
}

TEST(platform_HugePages, GrowingContainerKeepsItsBytes) {
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> values;
    const std::uint32_t count = 3 * kHugePageBytes / sizeof(std::uint32_t);
    for (std::uint32_t i = 0; i < count; ++i) {
        values.push_back(i * 2654435761u);
    }
    for (std::uint32_t i = 0; i < count; i += 4099) {
        ASSERT_EQ(values[i], i * 2654435761u);
    }
    auto copy = values;
    EXPECT_EQ(copy, values);
}

}  // namespace
}  // namespace lumivex
