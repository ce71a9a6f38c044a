// What the logging window's two edits do with a typed character.
//
// The window calls these before the edit adds the character, so the texts passed in are the
// texts without it. A space or Enter that sends the focus to the other edit is consumed: it is
// never added to the edit it was typed in, so a call cannot reach the log with a trailing blank.
// Escape in either edit drops the QSO being typed: both edits are emptied and the call edit
// takes the focus.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry/core/LoggingWindow.h"

namespace lumivex {

// What the status bar says when Enter logs no QSO; the edits keep what was typed.
namespace LoggingNotice {
inline constexpr std::string_view kBadExchange =
    "QSO not logged: the exchange needs a serial number and a two-letter region, such as 12KE";
inline constexpr std::string_view kBadTimePrefix = "QSO not logged: the time is no time of day: ";
}  // namespace LoggingNotice

struct CallKeyAction {
    bool moveFocusToMsg = false;
    bool consumeKey = false;
    // Empty both edits and give the focus to the call edit.
    bool clearBoth = false;

    friend bool operator==(const CallKeyAction&, const CallKeyAction&) = default;
};

// A space or Enter in the call edit moves on to the exchange edit; Escape clears both edits.
CallKeyAction OnCallEditKey(char key);

// At most one of focusCallEdit, panelText, commit, refusal and clearBoth is set.
struct MsgKeyDecision {
    // Give the focus to the call edit now; both texts stay.
    bool focusCallEdit = false;
    // Drop the key instead of adding it to the exchange edit.
    bool consumeKey = false;
    // Show this text (the exchange typed so far) in status panel 0.
    std::optional<std::string> panelText;
    // Enter with a call and an exchange that splits: append a QSO of `exchange` (a
    // ConversionError from the append ends the commit there: texts and focus stay), then empty
    // both edits and give the focus to the call edit.
    bool commit = false;
    std::optional<Exchange> exchange;
    // Enter with an exchange that is too short or does not split: nothing is logged, both
    // texts and the focus stay, and the status bar says why.
    std::optional<std::string> refusal;
    // Escape: empty both edits and give the focus to the call edit; nothing is logged.
    bool clearBoth = false;

    friend bool operator==(const MsgKeyDecision&, const MsgKeyDecision&) = default;
};

std::ostream& operator<<(std::ostream& out, const MsgKeyDecision& decision);

// A key typed into the exchange edit, with the call and exchange texts as they stand before it.
MsgKeyDecision OnMsgEditKey(char key, std::string_view callText, std::string_view msgText);

// Why a QSO cannot be logged at the time edit's `timeText`: nothing for a time of day (HHMM,
// 0000 to 2359), the status bar's text for anything else (0690, blanks, "12:3").
std::optional<std::string> TimeRefusal(std::string_view timeText);

}  // namespace lumivex
