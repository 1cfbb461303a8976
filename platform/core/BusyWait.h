// Waits the user-interface thread cannot avoid: opening a movie waits for its
// streams and its first frame, up to seconds for a slow file, and a seek for
// its new frame, up to seconds far from a key frame. Inside a
// BusyScope on this thread, such a wait calls KeepPaintingWhileBusy between
// short slices: the windows repaint and due timers run, while input and posted
// messages stay queued until the scope ends (typed ahead, as on a busy
// window), so no command of the operator's runs in the middle of the wait.
#pragma once

#include <chrono>

// How long a blocking wait inside a BusyScope waits between two calls of
// KeepPaintingWhileBusy: short enough for the window to look alive.
constexpr std::chrono::milliseconds kBusyWaitSlice{30};

// What runs between the slices of a busy wait: repaints always; the timers
// too, unless the wait is for an object that a timer's handler would drive
// (a seek of the player that the run engine's timers play and seek). Timers
// held back fire as soon as the wait is over, late by its length.
enum class BusyWork { PaintAndTimers, PaintOnly };

class BusyScope {
 public:
  explicit BusyScope(BusyWork work = BusyWork::PaintAndTimers);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool paintOnly_;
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
