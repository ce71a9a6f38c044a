/*
 * Measures contrast as WCAG does and derives mark colours from it: Linear turns a clamped channel
 * into linear light, RelativeLuminance weights the three channels, ContrastRatio compares two
 * luminances, and MarkColoursFor uses that ratio to check its blended background against the
 * palette's text.
 */
#include "platform/core/Contrast.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace lumivex {

namespace {

// A third of the way to the highlight: clearly a colour, still far from a selected cell.
constexpr double kMarkShare = 0.35;

// Channel 10 gives 0.0392, which is under 0.04045, so the straight part applies: 0.0392 / 12.92 ≈
// 0.00304.
double Linear(int channel) {
    const double value = std::clamp(channel, 0, 255) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb first, Rgb second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // Black on white gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb Blend(Rgb from, Rgb to, double share) {
    share = std::clamp(share, 0.0, 1.0);
    const auto mix = [share](int a, int b) {
        // Channel 0 blended towards 255 at 0.35 gives 89.25, which rounds to 89.
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

MarkColours MarkColoursFor(Rgb base, Rgb text, Rgb highlight) {
    const Rgb background = Blend(base, highlight, kMarkShare);
    if (ContrastRatio(background, text) >= kReadableContrast) {
        return {background, text};
    }
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    // A tie goes to black.
    return {background,
            ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white};
}

}  // namespace lumivex
