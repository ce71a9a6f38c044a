/*
 * Tracks the background write's timing: changed() opens a pending span, writeStarted() closes it,
 * writeEnded() notes a failure, and due() turns these times into the next start.
 */
#include "cabrillo/core/AutosaveSchedule.h"

#include <algorithm>

namespace lumivex {

void AutosaveSchedule::changed(Clock::time_point now) {
    if (!pendingSince_) {
        pendingSince_ = now;
    }
    lastChange_ = now;
}

void AutosaveSchedule::writeStarted(Clock::time_point now) {
    pendingSince_.reset();
    lastWriteStart_ = now;
    writing_ = true;
}

void AutosaveSchedule::writeEnded(bool succeeded) {
    writing_ = false;
    failed_ = !succeeded;
}

void AutosaveSchedule::retry(Clock::time_point now) {
    if (failed_) {
        changed(now);
    }
}

void AutosaveSchedule::saved() {
    pendingSince_.reset();
    failed_ = false;
}

std::optional<AutosaveSchedule::Clock::time_point> AutosaveSchedule::due() const {
    if (writing_ || !pendingSince_) {
        return std::nullopt;
    }
    // Defaults, a write started at 4 s, then changes at 5 s and 6 s: min(6+2, 5+8) = 8 s, raised
    // by the spacing to 4+5 = 9 s.
    Clock::time_point at = std::min(lastChange_ + delays_.quiet, *pendingSince_ + delays_.latest);
    if (lastWriteStart_) {
        at = std::max(at, *lastWriteStart_ + delays_.spacing);
    }
    return at;
}

}  // namespace lumivex
