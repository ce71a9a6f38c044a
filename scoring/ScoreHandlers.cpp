// The score report on the "Score" tab.
#include "app/MainWindow.h"
#include "platform/Memo.h"

namespace lumivex {

void MainWindow::showScore() {
    // A conversion error leaves the memo as it was.
    scoreMemo->setLines(session.score());
}

}  // namespace lumivex
