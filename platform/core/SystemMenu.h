// The system menu of a window with WS_SYSMENU: Restore, Move, Size,
// Minimize, Maximize, a separator and Close, each sending its SC_ command.
// The window layer keeps the handle on the window record and makes the menu
// when it is first asked for.
#pragma once

#include "platform/core/WinTypes.h"

// What the window's frame allows, read from its styles by the window layer
// (WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX).
struct SystemMenuShape {
  bool sizable = false;
  bool minimizable = false;
  bool maximizable = false;
};

HMENU CreateSystemMenu(const SystemMenuShape& shape);

// Greys what cannot be done in the window's present state, as the system
// does before it shows the menu: Restore when neither minimised nor
// maximised; Move when maximised; Size when maximised, minimised or not
// sizable; Minimize when minimised or not minimizable; Maximize when
// maximised or not maximizable. Close stays enabled. Items the application
// added keep their state.
void UpdateSystemMenuState(HMENU menu, const SystemMenuShape& shape, bool minimised, bool maximised);
