// The run engine's window timers: a block of five consecutive ids starting at
// the dialog's timerBase. Retiring the block moves timerBase on by five, so a
// WM_TIMER still queued for an old id falls outside the block and is ignored.
#pragma once

#include "platform/core/WinTypes.h"

enum RunTimer : unsigned {
  TimerCountdownEnd = 0,      // the countdown is over: the first cue starts
  TimerRefresh = 1,           // clock, progress bar and movie position
  TimerCountdownRefresh = 2,  // the same, and the countdown number
  TimerCueEnd = 3,            // the current cue is over: step on
  TimerFreePlayRefresh = 4,   // the movie plays under the Movie button
  RunTimerCount = 5,
};

// The window timer id of `timer` in the block at `timerBase`. Ids are
// counted in unsigned arithmetic, so even a base that has grown past the
// int range gives well-defined ids.
inline UINT_PTR RunTimerId(int timerBase, RunTimer timer) {
  return static_cast<UINT_PTR>(static_cast<unsigned>(timerBase) + timer);
}

// Which timer of the block at `timerBase` the id is; RunTimerCount or more
// for an id outside the block (a retired one).
inline unsigned RunTimerOf(int timerBase, UINT_PTR id) {
  return static_cast<unsigned>(id) - static_cast<unsigned>(timerBase);
}
