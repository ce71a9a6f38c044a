/*
 * Tests StrToInt, which reads a 32-bit signed integer in decimal or in hex marked by $, x, X, 0x
 * or 0X. The number may follow leading spaces and an optional sign. Any other text throws
 * ConversionError, whose message quotes the text in a fixed wording.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/IntConversion.h"

namespace lumivex {
namespace {

struct Accepted {
    const char* text;
    std::int32_t value;
};

// "$FFFFFFFF" gives -1 because hex may fill all 32 bits and is taken as two's complement. Decimal
// stops at 2147483647 and -2147483648.
TEST(StrToInt, AcceptsDecimalAndHexForms) {
    const Accepted cases[] = {
        {"3500", 3500},
        {"  7000", 7000},
        {"+12", 12},
        {"-5", -5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"0x1f", 31},
        {"0XFF", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    }
}

// Trailing blanks, a leading tab, a bare sign or prefix, a fraction, nine hex digits and decimal
// values beyond 32 bits are all refused. The message quotes the text as given, even when it is
// empty.
TEST(StrToInt, RejectsWithTheTextInTheMessage) {
    const char* rejected[] = {"",           " ",           "3500 ",
                              "35a",        "3550.5",      "+",
                              "-",          "$",           "0x",
                              "2147483648", "-2147483649", "\t1",
                              "$123456789", "1-",          "99999999999999999999"};
    for (const char* text : rejected) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace lumivex
