/*
 * Tests the colour helpers used to mark cells. ContrastRatio gives the same ratio in either order,
 * from 1 for equal colours to 21 for black on white. Blend mixes two colours by a weight.
 * MarkColoursFor picks a background and text for a mark from a palette's base, text and highlight
 * colours. Each mark must reach kReadableContrast and differ from both base and highlight. Where
 * the palette's own text already reads on the mark, that text is kept.
 */
#include "platform/core/Contrast.h"

#include <gtest/gtest.h>

#include <random>

namespace lumivex {
namespace {

TEST(platform_Contrast, RatiosAsTheGuidelinesGiveThem) {
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, white), 1.0);
    // #767676 on white is the lightest grey that passes 4.5:1; #777777 fails it.
    EXPECT_GE(ContrastRatio({0x76, 0x76, 0x76}, white), kReadableContrast);
    EXPECT_LT(ContrastRatio({0x77, 0x77, 0x77}, white), kReadableContrast);
    // Half of 255 is 127.5, which comes out as 128, so channels are rounded rather than cut off. A
    // weight of 2 gives no more than the second colour.
    EXPECT_EQ(Blend(black, white, 0.5), (Rgb{128, 128, 128}));
    EXPECT_EQ(Blend(black, white, 2.0), white);
}

// The cases cover light and dark palettes, highlights that are lighter or darker than the base,
// and text that is too close to the mark colour to read on it.
TEST(platform_Contrast, MarkReadsOnLightAndDarkPalettes) {
    struct Case {
        const char* name;
        Rgb base;
        Rgb text;
        Rgb highlight;
    };
    const Case cases[] = {
        {"light (Fusion)", {255, 255, 255}, {0, 0, 0}, {48, 140, 198}},
        {"dark (Breeze Dark)", {35, 38, 41}, {252, 252, 252}, {61, 174, 233}},
        {"dark with a light highlight", {30, 30, 30}, {230, 230, 230}, {255, 220, 120}},
        {"light with a dark highlight", {250, 250, 250}, {20, 20, 20}, {0, 0, 128}},
        {"text too close to the mark", {255, 255, 255}, {150, 150, 150}, {255, 160, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MarkColours mark = MarkColoursFor(c.base, c.text, c.highlight);
        EXPECT_GE(ContrastRatio(mark.background, mark.text), kReadableContrast);
        EXPECT_NE(mark.background, c.base);       // the mark shows
        EXPECT_NE(mark.background, c.highlight);  // and is no selection
    }
    // The palette's own text is kept where it reads.
    EXPECT_EQ(MarkColoursFor({255, 255, 255}, {0, 0, 0}, {48, 140, 198}).text, (Rgb{0, 0, 0}));
}

// A fixed seed makes the 10000 random palettes the same on every run, so a failure repeats. ASSERT
// stops at the first palette that fails and prints its three colours.
TEST(platform_Contrast, AnyPaletteGivesReadableMarks) {
    std::mt19937 random(21);
    std::uniform_int_distribution<int> channel(0, 255);
    const auto colour = [&] { return Rgb{channel(random), channel(random), channel(random)}; };
    for (int palette = 0; palette < 10000; ++palette) {
        const Rgb base = colour();
        const Rgb text = colour();
        const Rgb highlight = colour();
        const MarkColours mark = MarkColoursFor(base, text, highlight);
        ASSERT_GE(ContrastRatio(mark.background, mark.text), kReadableContrast)
            << base << " " << text << " " << highlight;
    }
}

}  // namespace
}  // namespace lumivex
