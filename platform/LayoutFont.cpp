/*
 * Scales layout sizes, given for a 9-point desktop font, by the ratio of the desktop's default
 * font to 9 points. Lengths only grow with it, while font sizes also shrink.
 */
#include "platform/LayoutFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <algorithm>

namespace lumivex {

namespace {
constexpr double kLayoutDesktopPoints = 9.0;
}

double DesktopFontScale() {
    const QFont desktop = QApplication::font();
    // A font sized in pixels reports no point size, so its pixels are taken at 3/4 of a point
    // each.
    const double points =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 0.75;
    return points / kLayoutDesktopPoints;
}

int LayoutLength(int pixels) {
    // Example: a 12-point desktop gives a scale of 1.333, so 30 pixels become 40. An 8-point
    // desktop is held at 1, keeping 30. Adding 0.5 rounds to the nearest pixel.
    return static_cast<int>(pixels * std::max(1.0, DesktopFontScale()) + 0.5);
}

QFont LayoutFont(const char* family, int pixels, QFont::StyleHint hint) {
    QFont font{QLatin1String(family)};
    if (hint == QFont::Monospace) {
        font.setFamilies(
            {QLatin1String(family), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    }
    // Example: 12 pixels at a scale of 1 give 9 points.
    font.setPointSizeF(pixels * 0.75 * DesktopFontScale());
    font.setStyleHint(hint);
    return font;
}

}  // namespace lumivex
