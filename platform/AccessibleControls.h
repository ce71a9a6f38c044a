// What a screen reader hears of the platform's combo boxes.
//
// A combo box is heard by what it holds (its name, read over the desktop's accessibility bus,
// is its current text, also while it is typed) and by its caption, the buddy label it is
// labelled by; it says whether it can be typed into and opens its list as an action.
#pragma once

namespace lumivex {

// Installs the interface for ComboBox; once per process is enough,
// and calls after the first do nothing.
void InstallAccessibleControls();

}  // namespace lumivex
