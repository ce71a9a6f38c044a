#include "platform/core/FileMapping.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace lumivex {

namespace {

// The mappings a SIGBUS may come from. The signal handler reads the table without a lock, so
// a slot's end is set before its start, and its start cleared first.
constexpr std::size_t kSlots = 64;
struct Slot {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0};
    // Set by the signal handler once a page of zeros took the place of one the file lost.
    std::atomic<bool> lostPages{false};
    std::size_t mappedBytes = 0;  // written and read only under the lock
};
std::array<Slot, kSlots> slots;
std::mutex slotsLock;

struct sigaction previousAction {};

std::size_t PageBytes() {
    static const auto bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return bytes;
}

// A SIGBUS from a page of a guarded mapping that the file no longer reaches: a page of zeros
// takes its place, and the read that faulted runs again. Any other SIGBUS goes where it went
// before the guard.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : slots) {
        const std::uintptr_t start = slot.start.load(std::memory_order_acquire);
        if (start != 0 && address >= start && address < slot.end.load(std::memory_order_relaxed)) {
            const std::uintptr_t page = address & ~(static_cast<std::uintptr_t>(PageBytes()) - 1);
            if (::mmap(reinterpret_cast<void*>(page), PageBytes(), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
                slot.lostPages.store(true, std::memory_order_relaxed);
                return;
            }
        }
    }
    if (previousAction.sa_flags & SA_SIGINFO) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
}

bool GuardInstalled() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &previousAction) == 0;
    }();
    return installed;
}

bool Guard(char* bytes, std::size_t fileBytes, std::size_t mappedBytes) {
    const std::lock_guard lock(slotsLock);
    for (Slot& slot : slots) {
        if (slot.start.load(std::memory_order_relaxed) == 0) {
            slot.mappedBytes = mappedBytes;
            slot.lostPages.store(false, std::memory_order_relaxed);
            slot.end.store(reinterpret_cast<std::uintptr_t>(bytes + fileBytes),
                           std::memory_order_relaxed);
            slot.start.store(reinterpret_cast<std::uintptr_t>(bytes), std::memory_order_release);
            return true;
        }
    }
    return false;
}

}  // namespace

FileMapping MapFile(int fd, std::size_t fileBytes, std::size_t roomAfter) {
    if (fileBytes == 0 || !GuardInstalled()) {
        return {};
    }
    const std::size_t page = PageBytes();
    const std::size_t fileSpan = (fileBytes + page - 1) / page * page;
    const std::size_t mappedBytes = (fileBytes + roomAfter + page - 1) / page * page;
    // Room of zeros for the whole, then the file over its start: the room after the file's
    // last page is ordinary memory.
    void* const room = ::mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
        return {};
    }
    // Pages come in as they are first read, so a file that a NUL byte ends early costs its
    // first pages only.
    void* const file =
        ::mmap(room, fileBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0);
    char* const bytes = static_cast<char*>(room);
    if (file == MAP_FAILED || !Guard(bytes, fileSpan, mappedBytes)) {
        ::munmap(room, mappedBytes);
        return {};
    }
    return {bytes, mappedBytes};
}

bool MappingLostPages(const char* bytes) noexcept {
    if (bytes == nullptr) {
        return false;
    }
    const std::lock_guard lock(slotsLock);
    for (const Slot& slot : slots) {
        if (slot.start.load(std::memory_order_relaxed) == reinterpret_cast<std::uintptr_t>(bytes)) {
            return slot.lostPages.load(std::memory_order_relaxed);
        }
    }
    return false;
}

bool UnmapFile(char* bytes) noexcept {
    if (bytes == nullptr) {
        return false;
    }
    std::size_t mappedBytes = 0;
    {
        const std::lock_guard lock(slotsLock);
        for (Slot& slot : slots) {
            if (slot.start.load(std::memory_order_relaxed) ==
                reinterpret_cast<std::uintptr_t>(bytes)) {
                slot.start.store(0, std::memory_order_release);
                slot.end.store(0, std::memory_order_relaxed);
                mappedBytes = slot.mappedBytes;
                break;
            }
        }
    }
    if (mappedBytes == 0) {
        return false;
    }
    ::munmap(bytes, mappedBytes);
    return true;
}

}  // namespace lumivex
