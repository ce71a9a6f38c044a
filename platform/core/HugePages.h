// Large buffers of the program's own on huge pages.
//
// A log of a million QSOs is a few hundred megabytes touched a little at a time; where the system
// hands out huge pages only on request, every first touch of a 4 kB page costs a fault, and
// the loads of large logs took twice as long. The allocator below asks for huge pages
// (madvise MADV_HUGEPAGE) for each block of 2 MB or more it gives, aligned to a huge page;
// smaller blocks come from the ordinary heap. A system without huge pages ignores the request.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace lumivex {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// A block of at least `bytes`; blocks of kHugePageBytes or more on huge pages where the system
// gives them. Throws std::bad_alloc.
void* AllocateLarge(std::size_t bytes);
// Gives back a block of AllocateLarge with the same `bytes`.
void FreeLarge(void* block, std::size_t bytes) noexcept;

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(AllocateLarge(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { FreeLarge(block, count * sizeof(T)); }

    // An element that a resize adds without a value is left as the memory has it, not zeroed:
    // the row store writes every byte it adds at once, and zeroing first touched each byte twice.
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator<U>&) {
        return true;
    }
};

}  // namespace lumivex
