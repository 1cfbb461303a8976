// The menus a window owns: its menu bar and its system menu. Internal to the
// window model.
#pragma once

#include "platform/core/WinTypes.h"

// Greys the system menu's items that do not apply in the window's state now.
void RefreshSystemMenuState(HWND hwnd);
// Starts forwarding menu changes to the backend as changes of the windows
// whose menus they are (called once, when the first window is made).
void WatchMenusForWindows();
