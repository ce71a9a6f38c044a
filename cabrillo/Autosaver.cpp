/*
 * Runs the backup writes. Changes and settings go to an AutosaveSchedule, and arm() turns its due
 * time into a single-shot precise timer. timerFired() or a direct startWrite() takes a snapshot on
 * the calling thread and runs the returned write on a single worker thread. The worker records its
 * error and time, then queues collectWrite onto the Autosaver's thread, which joins it, passes the
 * result to the schedule and onWritten, and re-arms. waitForWrite() joins synchronously instead,
 * and the destructor joins any worker still running.
 */
#include "cabrillo/Autosaver.h"

#include <exception>

namespace lumivex {

namespace {

using Clock = AutosaveSchedule::Clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

Autosaver::Autosaver(TakeSnapshot takeSnapshot, QObject* parent)
    : QObject(parent), takeSnapshot_(std::move(takeSnapshot)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Autosaver::timerFired);
}

Autosaver::~Autosaver() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void Autosaver::setDelays(const AutosaveDelays& delays) {
    schedule_.setDelays(delays);
    arm();
}

void Autosaver::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        schedule_.retry(Clock::now());
    }
    arm();
}

void Autosaver::logChanged() {
    schedule_.changed(Clock::now());
    arm();
}

void Autosaver::logSaved() {
    schedule_.saved();
    arm();
}

void Autosaver::arm() {
    const auto due = schedule_.due();
    if (!enabled_ || !due) {
        timer_.stop();
        return;
    }
    // Rounding up keeps the timer from firing before the due time; a due time already past gives a
    // negative wait, which becomes zero.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
    timer_.start(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0)));
}

void Autosaver::timerFired() {
    const auto due = schedule_.due();
    if (!enabled_ || !due) {
        return;
    }
    // A timer that fires early re-arms for the remaining time rather than writing early.
    if (*due > Clock::now()) {
        arm();
        return;
    }
    startWrite();
}

bool Autosaver::startWrite() {
    // writing() stays true from writeStarted until collectWrite has joined the worker, so worker_
    // is never reassigned while it is still joinable.
    if (schedule_.writing()) {
        return false;
    }
    timer_.stop();
    const Clock::time_point start = Clock::now();
    // The snapshot runs here, on the caller's thread, and only the returned write runs on the
    // worker.
    Write write = takeSnapshot_();
    snapshotMilliseconds_ = MillisecondsSince(start);
    schedule_.writeStarted(start);

    workerDone_ = false;
    worker_ = std::thread([this, write = std::move(write)] {
        const Clock::time_point begin = Clock::now();
        std::string error;
        try {
            write();
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        workerError_ = std::move(error);
        workerResultMilliseconds_ = MillisecondsSince(begin);
        // Set only after the error and the time are stored, so a collectWrite(false) that sees it
        // finds them filled.
        workerDone_ = true;
        // Queued so that the join, the schedule update and onWritten happen on the Autosaver's
        // thread, not on the worker.
        QMetaObject::invokeMethod(
            this, [this] { collectWrite(false); }, Qt::QueuedConnection);
    });
    return true;
}

void Autosaver::waitForWrite() {
    collectWrite(true);
}

void Autosaver::collectWrite(bool wait) {
    // The notice of a write that waitForWrite() collected already may come in after the next
    // write started: that one is not waited for here.
    if (!worker_.joinable() || (!wait && !workerDone_)) {
        return;
    }
    worker_.join();
    workerMilliseconds_ = workerResultMilliseconds_;
    // The schedule treats the write as a success only when the error text is empty.
    schedule_.writeEnded(workerError_.empty());
    if (onWritten) {
        onWritten(workerError_);
    }
    // Changes made while the write ran may already be due.
    arm();
}

}  // namespace lumivex
