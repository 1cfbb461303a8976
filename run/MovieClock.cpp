// The movie's own clock as the run engine reads it during a run with the
// movie playing: the pipeline's position (which runs on the audio device's
// clock, not the tick counter) and the frame actually on screen.
#include <cmath>

#include "platform/core/TimerTable.h"
#include "run/RunFacts.h"
#include "ui/VeltaDlg.h"

namespace {
// Allowance for a frame's start read back through 100-ns units and doubles:
// far below any frame's length, far above the rounding.
constexpr double kFrameSlack = 1e-4;
}  // namespace

bool CVeltaDlg::MoviePosition(double* seconds) {
  double position = -1;
  if (!MovieLoaded(moviePath) || !player || !player->GetPosition(&position)) return false;
  if (!std::isfinite(position) || position < 0) return false;
  *seconds = position;
  return true;
}

std::optional<double> CVeltaDlg::FramePosition() {
  double frame = -1;
  if (!MovieLoaded(moviePath) || !player || !player->GetFramePosition(&frame)) return std::nullopt;
  if (!std::isfinite(frame) || frame < 0) return std::nullopt;
  return frame;
}

double CVeltaDlg::MovieTimeNow() {
  double now = 0;
  const DWORD tick = GetTickCount();
  if (MoviePosition(&now)) {
    movieAnchorPosition = now;
    movieAnchorTick = tick;
    return now;
  }
  return movieAnchorPosition + static_cast<DWORD>(tick - movieAnchorTick) / 1000.0;
}

// The frame on screen holds `target` when it starts at or before it and ends
// after it: at 25 fps the frame of 9.96 s does not hold 10.0 s, the frame of
// 10.0 s does. When the player shows no frame the movie's clock decides.
bool CVeltaDlg::PictureReached(double target) {
  if (const std::optional<double> frame = FramePosition()) {
    const double length = movieFps > 0 ? 1.0 / movieFps : 0.0;
    return *frame + length > target + kFrameSlack;
  }
  return MovieTimeNow() + kFrameSlack >= target;
}

// The time to go, rounded up (1.2345 s gives 1235 ms; the rounding error of
// the subtraction, 0.017 s coming out as 17.0000000000003 ms, is no reason
// to wait a millisecond longer), less a sixteenth when
// it is long: a movie clock that runs fast must not pass the point before the
// timer fires, and the look it then takes arms the rest. A 2000 ms wait is
// armed for 1875 ms; if the movie then stands at 11.875 s of 12.0 s, the
// next arming is for the 125 ms left. Past the target, 0 (the timers' 10 ms
// minimum).
UINT CVeltaDlg::MovieWaitMs(double target) {
  const double left = std::ceil((target - MovieTimeNow()) * 1000.0 - 1e-6);
  if (!(left > 0)) return 0;
  if (left >= static_cast<double>(USER_TIMER_MAXIMUM)) return USER_TIMER_MAXIMUM;
  const UINT wait = static_cast<UINT>(left);
  return wait > 160 ? wait - wait / 16 : wait;
}
