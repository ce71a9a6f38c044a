// The score report on the "Score" tab.
#include "app/Unit1.h"
#include "platform/Memo.h"

namespace lumivex {

void TForm1::ComputeScore() {
    // A conversion error leaves the memo as it was.
    ResultMemo->setLines(Session.score());
}

}  // namespace lumivex
