#include <gtest/gtest.h>

#include "platform/core/VirtualKeys.h"

namespace lumivex {
namespace {

TEST(VirtualKeys, KeysFrom97DownBy40ButEnter) {
    EXPECT_EQ(LowerNonEnterKey(113), 73);  // F2 opens no editor
    EXPECT_EQ(LowerNonEnterKey(97), 57);   // keypad 1: its digit still comes as a character
    EXPECT_EQ(LowerNonEnterKey(105), 65);  // keypad 9
    EXPECT_EQ(LowerNonEnterKey(96), 96);
    EXPECT_EQ(LowerNonEnterKey(65), 65);
    EXPECT_EQ(LowerNonEnterKey(9), 9);
    EXPECT_EQ(LowerNonEnterKey(13), 13);
}

}  // namespace
}  // namespace lumivex
