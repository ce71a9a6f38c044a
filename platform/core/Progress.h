// How far a long piece of work has come, told to whoever shows it.
//
// The work calls ReportProgress(done, total) now and then (every few tens of thousands of
// lines, so that it costs nothing measurable); a front end that shows progress listens while a
// ProgressListening guard lives. Both belong to the thread they run on: the work of a
// background thread (the autosave's write) never reaches the window's listener. With nobody
// listening a report is one read of a thread-local pointer.
#pragma once

#include <cstddef>
#include <functional>

namespace lumivex {

// How many items (lines, rows) a loop works through between two reports.
inline constexpr std::size_t kProgressInterval = 16384;

// `done` of `total` units of the work on this thread.
void ReportProgress(std::size_t done, std::size_t total);

// Reports `done` of `total` when `done` is a multiple of kProgressInterval: the call a loop
// makes for each item.
inline void ReportProgressEvery(std::size_t done, std::size_t total) {
    if (done % kProgressInterval == 0) {
        ReportProgress(done, total);
    }
}

// While it lives, the reports of this thread reach `listener`, and then the listeners that
// were there before it.
class ProgressListening {
  public:
    using Listener = std::function<void(std::size_t done, std::size_t total)>;

    explicit ProgressListening(Listener listener);
    ~ProgressListening();
    ProgressListening(const ProgressListening&) = delete;
    ProgressListening& operator=(const ProgressListening&) = delete;

  private:
    friend class ProgressPart;
    // `report` stands in for the listeners before it, and calls them itself.
    struct Replacing {};
    ProgressListening(Listener report, Replacing);

    Listener report_;
    const Listener* before_;
};

// While it lives, the work reported is part `part` (counted from 0) of `parts` equal parts of a
// larger piece of work: a save that builds its lines and then writes them reports each pass as
// one half, so that what listens sees one progress from start to end, of the total that each
// part tells.
class ProgressPart {
  public:
    ProgressPart(std::size_t part, std::size_t parts);
    ProgressPart(const ProgressPart&) = delete;
    ProgressPart& operator=(const ProgressPart&) = delete;

  private:
    ProgressListening listening_;
};

}  // namespace lumivex
