// Which of Ctrl and Shift the operator holds, as seen by the main window's
// keyboard filter: bit value 1 Ctrl, bit value 2 Shift. Process-wide; set
// back to 0 after every Ctrl+Shift function-key action.
#pragma once

inline constexpr int ModifierCtrl = 1;
inline constexpr int ModifierShift = 2;

extern int ModifierKeys;
