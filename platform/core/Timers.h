// Window timers (rules in TimerTable.h): SetTimer arms or re-arms, KillTimer
// disarms; ticks arrive as WM_TIMER (wParam = id) on the window's thread.
#pragma once

#include "platform/core/TimerTable.h"
#include "platform/core/WinStructs.h"

// Returns id (nonzero) when armed; 0 for a handle that is not a window of
// this thread or for id 0. A window is needed: timers without one are not
// offered.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// FALSE when the id is not armed on the window; harmless either way.
BOOL KillTimer(HWND hwnd, UINT_PTR id);
