// When the backup is written in the background: a while after the operator's last change,
// soon enough after the first unsaved one, and never in quick succession.
//
// The schedule only decides; it neither waits nor writes. Times come in from the caller, so the
// rules can be checked without a clock.
#pragma once

#include <chrono>
#include <optional>

namespace lumivex {

struct AutosaveDelays {
    // A write waits until the operator has paused this long...
    std::chrono::milliseconds quiet{2000};
    // ...but starts at the latest this long after the first unsaved change, which leaves a large
    // log time to reach the disk within ten seconds of the change.
    std::chrono::milliseconds latest{8000};
    // Two writes start at least this far apart.
    std::chrono::milliseconds spacing{5000};
};

class AutosaveSchedule {
  public:
    using Clock = std::chrono::steady_clock;

    explicit AutosaveSchedule(AutosaveDelays delays = {}) : delays_(delays) {}

    const AutosaveDelays& delays() const { return delays_; }
    void setDelays(const AutosaveDelays& delays) { delays_ = delays; }

    // The station data or the grid changed.
    void changed(Clock::time_point now);
    // A write starts from the log as it stands now: every change so far is in it.
    void writeStarted(Clock::time_point now);
    // The running write ended. The changes of a failed write stay unsaved, but it is the next
    // change that asks for another write (or retry()), not the failure itself.
    void writeEnded(bool succeeded);
    // Asks for another write of changes that a failed write left unsaved.
    void retry(Clock::time_point now);
    // Everything was written by other means (the close): nothing is unsaved.
    void saved();

    bool writing() const { return writing_; }
    // Changes that no finished write holds.
    bool unsaved() const { return pendingSince_.has_value() || writing_ || failed_; }
    // When the next write should start; empty while a write runs or no change waits for one.
    std::optional<Clock::time_point> due() const;

  private:
    AutosaveDelays delays_;
    std::optional<Clock::time_point> pendingSince_;  // the first change no write has taken
    Clock::time_point lastChange_{};
    std::optional<Clock::time_point> lastWriteStart_;
    bool writing_ = false;
    bool failed_ = false;
};

}  // namespace lumivex
