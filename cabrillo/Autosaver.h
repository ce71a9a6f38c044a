// Writes the backup in the background of the operator's work.
//
// Changes are reported as they happen; the schedule decides when a write is due. The write then
// takes a snapshot of the log on the window's thread (a copy, quick enough not to hold up a
// key) and writes the log from it on a worker thread. One write runs at a time; a write
// that fails is reported to the window, which shows it without a box.
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "cabrillo/core/AutosaveSchedule.h"

namespace lumivex {

class Autosaver : public QObject {
    Q_OBJECT
  public:
    // Writes the log from copied data; runs on the worker thread and throws an Error when it
    // fails.
    using Write = std::function<void()>;
    // Copies what the log is written from and gives the write; runs on the window's thread.
    using TakeSnapshot = std::function<Write()>;

    Autosaver(TakeSnapshot takeSnapshot, QObject* parent);
    // Waits for a running write.
    ~Autosaver() override;

    void setDelays(const AutosaveDelays& delays);
    const AutosaveDelays& delays() const { return schedule_.delays(); }

    // Off, changes are remembered but nothing is written; back on, unsaved changes (also those
    // of a failed write) are written as if they had just been made.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The station data or the grid changed.
    void logChanged();
    // The log was written by other means after waitForWrite(): nothing is unsaved.
    void logSaved();

    // Starts a write now unless one runs; false when one runs.
    bool startWrite();
    // Blocks until a running write has ended and reports its end.
    void waitForWrite();
    bool isWriting() const { return schedule_.writing(); }
    bool hasUnsavedChanges() const { return schedule_.unsaved(); }

    // The last write: its snapshot on the window's thread, and its writing on the worker, in
    // milliseconds.
    double lastSnapshotMilliseconds() const { return snapshotMilliseconds_; }
    double lastWorkerMilliseconds() const { return workerMilliseconds_; }

    // After each write, on the window's thread: the error text, empty when the write succeeded.
    std::function<void(const std::string& error)> onWritten;

  private:
    void arm();
    void timerFired();
    // Joins the worker and reports the end of its write; without `wait`, only a worker that
    // has finished. Nothing when no worker runs.
    void collectWrite(bool wait);

    TakeSnapshot takeSnapshot_;
    AutosaveSchedule schedule_;
    QTimer timer_;
    bool enabled_ = true;
    std::thread worker_;
    std::atomic<bool> workerDone_ = false;
    // Written by the worker, read after it has been joined.
    std::string workerError_;
    double workerResultMilliseconds_ = 0;
    double workerMilliseconds_ = 0;
    double snapshotMilliseconds_ = 0;
};

}  // namespace lumivex
