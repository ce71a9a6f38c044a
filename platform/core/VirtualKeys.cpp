/*
 * Shifts key codes of 97 and above down by 40, leaving Enter alone.
 */
#include "platform/core/VirtualKeys.h"

namespace lumivex {

namespace {
constexpr int kFirstLoweredKey = 97;
constexpr int kKeyLowering = 40;
}  // namespace

int LowerNonEnterKey(int virtualKey) {
    if (virtualKey == VirtualKey::Enter || virtualKey < kFirstLoweredKey) {
        return virtualKey;
    }
    // F2 (113) becomes 73.
    return virtualKey - kKeyLowering;
}

}  // namespace lumivex
