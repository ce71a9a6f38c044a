// Names and descriptions that a screen reader announces for the main window's controls.
//
// A control is named after the label or caption an operator sees beside it, and each label is
// tied to its control as the label's buddy. Combo boxes are announced by their current item and
// their buddy label (platform/AccessibleControls.h); status panels by their text, what each
// panel is being its description and tooltip.
#pragma once

class QTabWidget;

namespace lumivex {

class PanelStatusBar;

// The main window's own: its tabs and its status panels. Each tab names its own controls.
void NameControlsForScreenReaders(QTabWidget& tabs, PanelStatusBar& statusBar);

}  // namespace lumivex
