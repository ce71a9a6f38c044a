/*
 * Opens the folder itself and tries once, without waiting, for an exclusive flock on it. The
 * descriptor stays open only while the lock is held, so the destructor's close is what releases
 * it.
 */
#include "app/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lumivex {

FolderLock::FolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) {
        cause_ = std::generic_category().message(errno);
        return;
    }
    int result = 0;
    do {
        // Retried only when a signal interrupts the call; LOCK_NB makes a lock held elsewhere fail
        // at once with EWOULDBLOCK.
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
    if (state_ == State::Unavailable) {
        cause_ = std::generic_category().message(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor lets go of the lock
    }
}

}  // namespace lumivex
