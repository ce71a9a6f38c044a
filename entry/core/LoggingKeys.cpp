/*
 * Decides what a typed key does in the logging window's two edits, as flags that LogEntryTab
 * carries out. OnCallEditKey moves on or clears. OnMsgEditKey echoes, steps back, commits or
 * refuses. TimeRefusal checks the time edit before a commit appends the QSO. No state is kept, and
 * each call sees the texts before the key is added.
 */
#include "entry/core/LoggingKeys.h"

#include "log/core/QsoTimes.h"

namespace lumivex {

namespace {
constexpr char kEnter = '\r';
constexpr char kSpace = ' ';
constexpr char kEscape = '\x1b';
// Any code at or above 'A' counts as a letter, so lowercase letters, some punctuation and, through
// the unsigned cast, bytes above 127 are echoed too.
constexpr unsigned char kFirstLetterCode = 'A';
// A call or an exchange shorter than this is not worth logging.
constexpr std::size_t kShortestCall = 3;
constexpr std::size_t kShortestExchange = 3;
// A space this early in the exchange means the operator wants to go back to the call.
constexpr std::size_t kSpaceGoesBackBelow = 2;
// The exchange is echoed in the status bar while it is this short and has no blank.
constexpr std::size_t kEchoBelow = 4;
}  // namespace

CallKeyAction OnCallEditKey(char key) {
    if (key == kSpace || key == kEnter) {
        return {.moveFocusToMsg = true, .consumeKey = true};
    }
    if (key == kEscape) {
        return {.consumeKey = true, .clearBoth = true};
    }
    return {};
}

std::ostream& operator<<(std::ostream& out, const MsgKeyDecision& decision) {
    out << "{focusCallEdit " << decision.focusCallEdit << ", consumeKey " << decision.consumeKey
        << ", panelText ";
    if (decision.panelText) {
        out << '"' << *decision.panelText << '"';
    } else {
        out << "none";
    }
    out << ", commit " << decision.commit << ", exchange ";
    if (decision.exchange) {
        out << *decision.exchange;
    } else {
        out << "none";
    }
    out << ", refusal ";
    if (decision.refusal) {
        out << '"' << *decision.refusal << '"';
    } else {
        out << "none";
    }
    return out << ", clearBoth " << decision.clearBoth << '}';
}

std::optional<std::string> TimeRefusal(std::string_view timeText) {
    // A time passes only with exactly four characters and a minute from MinuteOfTime; the refusal
    // quotes the text as typed, so an empty time reads ''.
    if (MinuteOfTime(timeText) && timeText.size() == 4) {
        return std::nullopt;
    }
    return std::string(LoggingNotice::kBadTimePrefix) + "'" + std::string(timeText) + "'";
}

MsgKeyDecision OnMsgEditKey(char key, std::string_view callText, std::string_view msgText) {
    MsgKeyDecision decision;
    if (key == kSpace) {
        // Only an empty or one-character exchange sends the focus back; otherwise the space is
        // added to the exchange.
        if (msgText.size() < kSpaceGoesBackBelow) {
            decision.focusCallEdit = true;
            decision.consumeKey = true;
        }
    } else if (static_cast<unsigned char>(key) >= kFirstLetterCode) {
        // The echo shows the text before this key, so typing K after "12" shows "12".
        if (msgText.size() < kEchoBelow && msgText.find(kSpace) == std::string_view::npos) {
            decision.panelText = std::string(msgText);
        }
    } else if (key == kEnter) {
        if (callText.size() < kShortestCall) {
            decision.focusCallEdit = true;
            decision.consumeKey = true;
        } else {
            decision.consumeKey = true;
            // An exchange under three characters is refused without being split; a longer one is
            // refused when SplitExchange gives nothing.
            decision.exchange = msgText.size() >= kShortestExchange ? SplitExchange(msgText)
                                                                    : std::optional<Exchange>();
            if (decision.exchange) {
                decision.commit = true;
            } else {
                decision.refusal = std::string(LoggingNotice::kBadExchange);
            }
        }
    } else if (key == kEscape) {
        decision.clearBoth = true;
        decision.consumeKey = true;
    }
    return decision;
}

}  // namespace lumivex
