/*
 * Hands out large blocks: requests under kHugePageBytes go to operator new, larger ones to
 * aligned_alloc on a huge-page boundary, and FreeLarge picks the matching release by the same byte
 * count.
 */
#include "platform/core/HugePages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace lumivex {

void* AllocateLarge(std::size_t bytes) {
    if (bytes < kHugePageBytes) {
        return ::operator new(bytes);
    }
    // Rounds up to whole huge pages, since aligned_alloc takes a size that is a multiple of its
    // alignment: 3 MB becomes 4 MB.
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* block = std::aligned_alloc(kHugePageBytes, rounded);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // Only a request: without huge pages the block works all the same.
    ::madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void FreeLarge(void* block, std::size_t bytes) noexcept {
    if (bytes < kHugePageBytes) {
        ::operator delete(block);
    } else {
        std::free(block);
    }
}

}  // namespace lumivex
