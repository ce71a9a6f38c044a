// A progress bar in the status bar for long work on the window's thread (a large load or
// save): it shows while a Following guard lives and the work is large, and advances as the
// work tells its progress (platform/core/Progress.h).
//
// The work runs where the events are handled, so the bar paints itself at once (as a progress
// bar repaints on each new value, here a few times a second) instead of waiting for the event
// loop: no key, click or timer runs in the middle of the work.
#pragma once

#include <QElapsedTimer>
#include <QProgressBar>
#include <cstddef>

#include "platform/core/Progress.h"

namespace lumivex {

class StatusProgress : public QProgressBar {
    Q_OBJECT
  public:
    // Work of fewer units (lines read, rows written) than this shows no bar: it is over
    // before the operator would wait for it (a 200,000-QSO log loads in a tenth of a second on
    // a current machine, in half a second on one four times slower). Tests lower it.
    static inline std::size_t largeWork = 200'000;

    explicit StatusProgress(QWidget* parent = nullptr);

    // While it lives, the work of this thread moves the bar; the bar hides when it ends.
    class Following {
      public:
        explicit Following(StatusProgress& bar);
        ~Following();
        Following(const Following&) = delete;
        Following& operator=(const Following&) = delete;

      private:
        StatusProgress& bar_;
        ProgressListening listening_;
    };

  private:
    void follow(std::size_t done, std::size_t total);

    // Since the bar was last painted.
    QElapsedTimer sincePainted_;
};

}  // namespace lumivex
