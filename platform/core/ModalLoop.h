// Modal loops: a nested message loop that runs until its window is ended or
// destroyed. Messages of every window of the thread are handled meanwhile, so
// timers keep firing; input to disabled owners is refused where it enters.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

// Runs until done() holds or the window is gone. false when WM_QUIT ended it
// (WM_QUIT is posted again for the outer loop).
bool RunModalLoop(HWND window, const std::function<bool()>& done);
// Ends a dialog: its modal loop returns `result`; a modeless dialog is hidden.
BOOL EndDialog(HWND dialog, int result);
