#include "platform/StatusProgress.h"

#include <QLayout>
#include <algorithm>

#include "platform/LayoutFont.h"

namespace lumivex {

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
    // A whole percent a step: a million lines paint the bar a hundred times at most.
    setValue(static_cast<int>(std::min(done, total) * 100 / total));
    if (isHidden()) {
        show();
        // The status bar makes room for the bar now, and shows itself with it.
        if (QWidget* statusBar = parentWidget()) {
            if (statusBar->layout() != nullptr) {
                statusBar->layout()->activate();
            }
            statusBar->repaint();
        }
    }
}

}  // namespace lumivex
