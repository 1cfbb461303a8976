// The run engine's four states; the value is what the Timer button shows.
#pragma once

enum class RunState : int {
  Disabled = 0,   // the current cue cannot be run
  Ready = 1,      // "Start Timer": a loaded movie waits at the cue's start point
  Countdown = 2,  // counting down before the first cue
  Running = 3,    // the current cue is running
};
