// The faces of the window's controls, given in pixels as drawn for a desktop whose default
// font is 9 points: there each face shows at the pixel size given (a pixel being 3/4 of a point
// at 96 dots per inch). A desktop set to larger or smaller text scales every face by the same
// ratio, as it does the program's dialogs; sizes in points also follow the desktop's text
// scaling (its font resolution).
#pragma once

#include <QFont>

namespace lumivex {

// The desktop's default font size over the 9 points the faces were drawn for.
double DesktopFontScale();

// A length of the layout drawn for a 9-point desktop, grown with a larger desktop font (and
// kept on a smaller one), so that what fits its control there fits it at any font.
int LayoutLength(int pixels);

// `family` at `pixels` on a 9-point desktop. For a fixed-pitch face, the system's own stands in
// where the named one is missing, so that columns of text still line up.
QFont LayoutFont(const char* family, int pixels, QFont::StyleHint hint = QFont::AnyStyle);

}  // namespace lumivex
