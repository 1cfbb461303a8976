// Waits the user-interface thread cannot avoid: opening a movie waits for its
// streams and its first frame, up to seconds for a slow file. Inside a
// BusyScope on this thread, such a wait calls KeepPaintingWhileBusy between
// short slices: the windows repaint and due timers run, while input and posted
// messages stay queued until the scope ends (typed ahead, as on a busy
// window), so no command of the operator's runs in the middle of the wait.
#pragma once

#include <chrono>

// How long a blocking wait inside a BusyScope waits between two calls of
// KeepPaintingWhileBusy: short enough for the window to look alive.
constexpr std::chrono::milliseconds kBusyWaitSlice{30};

class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

// For blocking waits on any thread: returns at once outside a BusyScope of the
// calling thread, and inside the work it runs (a repaint, a timer's
// handler). Not nested: a wait inside that work only waits.
void KeepPaintingWhileBusy();

// Whether this thread is inside a BusyScope.
bool IsBusy();
// Whether a handler runs from inside a busy wait (KeepPaintingWhileBusy), in
// the middle of the busy call: work that must not run there waits.
bool RunningInsideABusyWait();
