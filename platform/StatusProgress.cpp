#include "platform/StatusProgress.h"

#include <QLayout>
#include <algorithm>

#include "platform/LayoutFont.h"

namespace lumivex {

namespace {
constexpr qint64 kPaintIntervalMs = 100;
}  // namespace

StatusProgress::StatusProgress(QWidget* parent) : QProgressBar(parent) {
    setObjectName(QStringLiteral("ProgressBar"));
    setAccessibleName(QStringLiteral("Progress"));
    setRange(0, 100);
    setFixedWidth(LayoutLength(120));
    hide();
}

StatusProgress::Following::Following(StatusProgress& bar)
    : bar_(bar),
      listening_([&bar](std::size_t done, std::size_t total) { bar.follow(done, total); }) {}

StatusProgress::Following::~Following() {
    bar_.hide();
    bar_.setValue(0);
}

void StatusProgress::follow(std::size_t done, std::size_t total) {
    if (total < largeWork) {
        return;
    }
    const int percent = static_cast<int>(std::min(done, total) * 100 / total);
    if (isHidden()) {
        setValue(percent);
        show();
        // The status bar makes room for the bar now, and shows itself with it.
        if (QWidget* statusBar = parentWidget()) {
            if (statusBar->layout() != nullptr) {
                statusBar->layout()->activate();
            }
            statusBar->repaint();
        }
        sincePainted_.start();
        return;
    }
    if (percent == value()) {
        return;
    }
    // A progress bar paints itself at each new value; a few times a second is enough to be
    // seen moving, and leaves the time to the work. Between, the value is kept unpainted.
    const bool paintsNow = sincePainted_.elapsed() >= kPaintIntervalMs;
    if (!paintsNow) {
        setUpdatesEnabled(false);
    }
    setValue(percent);
    if (paintsNow) {
        sincePainted_.start();
    } else {
        setUpdatesEnabled(true);
    }
}

}  // namespace lumivex
