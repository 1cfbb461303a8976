// Keyboard focus, the active window and the key state.
#pragma once

#include "platform/core/WinStructs.h"

// Gives the keyboard focus to a window (nullptr: to none); returns the window
// that had it. Sends WM_KILLFOCUS to the old window, then WM_SETFOCUS to the
// new one; an edit control tells its parent with EN_KILLFOCUS / EN_SETFOCUS.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// The top-level window that takes keyboard input when no window has the focus.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
// The state of a key as of the keyboard message taken last: the high bit
// (a negative result) while it is down, the low bit when it is toggled.
SHORT GetKeyState(int virtualKey);
