// One program per folder: the lock of the folder that holds the backup.
//
// Two windows over the same "Bak.log" would each write their own log there on closing, and the
// one closed last would win. A start takes the folder's lock and keeps it for the whole run.
// The lock is the kernel's own (flock on the folder itself), so it leaves no file behind and
// ends with the process however that ends: a lock of a crashed program is simply taken over.
#pragma once

#include <string>

namespace lumivex {

class FolderLock {
  public:
    enum class State {
        Held,           // this object holds the lock
        HeldByAnother,  // another program (or another FolderLock) holds it
        Unavailable,    // the folder cannot be opened or locked at all: see cause()
    };

    // Tries once, without waiting, to lock `folder`.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock is Unavailable, as the system says it ("Permission denied"); empty else.
    const std::string& cause() const { return cause_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string cause_;
};

}  // namespace lumivex
