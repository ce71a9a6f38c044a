// What a screen reader hears of the platform's combo boxes and status panels.
//
// Qt's own interfaces announce a combo box on Linux by its current item and a label by its
// text, so that a box or a panel says what it holds but never what it is. Here both are named
// after their caption (the accessible name, or the buddy label's text) and give what they hold
// as their value.
#pragma once

namespace lumivex {

// Installs the interfaces for ComboBox and the status bar's panels; once per process is enough,
// and calls after the first do nothing.
void InstallAccessibleControls();

}  // namespace lumivex
