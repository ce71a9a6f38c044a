/*
 * Chains this thread's progress listeners through one thread-local pointer: each ProgressListening
 * points it at its own report_ and puts back the earlier one when it dies, so guards must end in
 * the reverse of the order they began.
 */
#include "platform/core/Progress.h"

#include <utility>

namespace lumivex {

namespace {
thread_local const ProgressListening::Listener* tReport = nullptr;
}  // namespace

void ReportProgress(std::size_t done, std::size_t total) {
    if (tReport != nullptr) {
        (*tReport)(done, total);
    }
}

ProgressListening::ProgressListening(Listener listener) : before_(tReport) {
    report_ = [listener = std::move(listener), before = before_](std::size_t done,
                                                                 std::size_t total) {
        listener(done, total);
        if (before != nullptr) {
            (*before)(done, total);
        }
    };
    tReport = &report_;
}

ProgressListening::ProgressListening(Listener report, Replacing)
    : report_(std::move(report)), before_(tReport) {
    tReport = &report_;
}

ProgressListening::~ProgressListening() {
    tReport = before_;
}

ProgressPart::ProgressPart(std::size_t part, std::size_t parts)
    : listening_(
          [whole = tReport, part, parts](std::size_t done, std::size_t total) {
              if (whole != nullptr && parts > 0) {
                  (*whole)((part * total + done) / parts, total);
              }
          },
          ProgressListening::Replacing{}) {}

}  // namespace lumivex
