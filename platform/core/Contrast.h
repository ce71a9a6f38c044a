// Colours that stay readable on any theme: the contrast of two colours as the Web Content
// Accessibility Guidelines measure it, and the colours of a mark drawn from a palette's own.
#pragma once

#include <iosfwd>

namespace lumivex {

// A colour of 8-bit sRGB channels.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// The contrast that normal text needs against its background.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of a colour, from 0 (black) to 1 (white).
double RelativeLuminance(Rgb colour);

// (L1 + 0.05) / (L2 + 0.05) with the lighter colour's luminance on top: from 1 to 21.
double ContrastRatio(Rgb first, Rgb second);

// `from` moved `share` of the way (0 to 1) towards `to`, channel by channel.
Rgb Blend(Rgb from, Rgb to, double share);

struct MarkColours {
    Rgb background;
    Rgb text;

    friend bool operator==(const MarkColours&, const MarkColours&) = default;
};

// A mark on a cell of a palette's view: the base colour blended towards the highlight colour,
// so that it shows on light and dark themes alike and differs from a selected cell, and the
// palette's text colour on it where that reads at kReadableContrast, else black or white,
// whichever reads better (one of them always reaches it).
MarkColours MarkColoursFor(Rgb base, Rgb text, Rgb highlight);

}  // namespace lumivex
