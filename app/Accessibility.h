// Names and descriptions that a screen reader announces for the main window's controls.
//
// A control is named after the label or caption an operator sees beside it, and each label is
// tied to its control as the label's buddy: on Linux a combo box announces its current item
// as its name, and the buddy's label relation is what tells the reader what the box is for.
#pragma once

namespace lumivex {

class MainWindow;

// Runs once the window's controls are built.
void NameControlsForScreenReaders(MainWindow& form);

}  // namespace lumivex
