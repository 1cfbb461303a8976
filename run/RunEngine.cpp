// The run state machine: whether the current cue can run, the Timer button,
// the countdown, the start of a cue, and the reset back to Ready or Disabled.
#include "run/RunFacts.h"
#include "run/RunMath.h"
#include "run/RunTimers.h"
#include "ui/OperatorMessage.h"
#include "ui/VeltaDlg.h"

bool CVeltaDlg::IsCueRunnable() {
  const std::optional<CueRecord> cue = CurrentCue(cueList);
  if (!cue.has_value()) return false;
  if (MovieLoaded(moviePath)) return cue->start >= 0 && cue->start <= movieDuration;
  return cue->duration >= 0;
}

void CVeltaDlg::OnTimerButton() {
  switch (runState) {
    case RunState::Ready:
      if (countdownSeconds > 0) {
        StartCountdown();
      } else {
        StartCue();
      }
      break;
    case RunState::Countdown:
    case RunState::Running:
      // The current cue stays where the run had got to.
      RetireTimers();
      ResetRun();
      ShowCueText();
      break;
    case RunState::Disabled:
      break;
  }
}

void CVeltaDlg::StartCountdown() {
  runState = RunState::Countdown;
  RetireTimers();
  RefreshTimingMenu();
  const DWORD now = GetTickCount();
  const DWORD length = static_cast<DWORD>(countdownSeconds) * 1000u;
  runStartTick = now;
  markTick = now + length;
  SetTimer(RunTimerId(timerBase, TimerCountdownEnd), length);
  // The last of the armings at the 100 ms points counted back from the end:
  // the whole seconds go to TimerRefresh (period 0, raised to the 10 ms
  // minimum), the others to TimerCountdownRefresh.
  SetTimer(RunTimerId(timerBase, TimerRefresh), 0);
  SetTimer(RunTimerId(timerBase, TimerCountdownRefresh), 100);
  UpdateClock();
  UpdateTimerButton();
}

void CVeltaDlg::StartCue() {
  RetireTimers();
  const std::optional<CueRecord> cue = CurrentCue(cueList);
  if (!cue.has_value()) {  // nothing to run: a script without cues
    ResetRun();
    return;
  }
  if (runState == RunState::Running) {
    // Chained: the cue starts at the previous cue's scheduled end, not when
    // that end was handled; the movie plays on.
    markTick = cueEndTick;
  } else {
    bool playMovie = false;
    if (MovieLoaded(moviePath) && cue->start >= 0) {
      if (player && player->Seek(cue->start)) {
        player->SetVolume(Mute ? 0 : AudioVolume);
        playMovie = true;
      } else {
        ShowOperatorMessage("Could not locate movie start point");
      }
    }
    // Taken after the seek and after the operator has closed the box, if any.
    const DWORD now = GetTickCount();
    runStartTick = now;
    markTick = now;
    if (playMovie) player->Play();
  }
  const int duration = MillisecondsOf(cue->duration);
  cueEndTick = markTick + static_cast<DWORD>(duration);

  // The cue-end timer is armed with what is left until cueEndTick, not with
  // the whole duration, so that a late delivery does not push every later
  // cue back: with a 1000 ms cue chained 15 ms late, the next end is armed
  // for 985 ms and the run stays on its schedule. A cue of unknown
  // (negative) duration never ends by itself.
  if (duration < 0) {
    SetTimer(RunTimerId(timerBase, TimerCueEnd), USER_TIMER_MAXIMUM);
  } else {
    const int left = static_cast<int>(cueEndTick - GetTickCount());
    SetTimer(RunTimerId(timerBase, TimerCueEnd), left > 0 ? static_cast<UINT>(left) : 0u);
  }
  // The last of the armings at the 100 ms points counted back from
  // cueEndTick: 2250 ms gives 50 ms, 2000 ms gives 0 (raised to 10 ms). A
  // cue under 100 ms has no refresh at all.
  if (duration >= 100) SetTimer(RunTimerId(timerBase, TimerRefresh), static_cast<UINT>(duration % 100));

  runState = RunState::Running;
  UpdateClock();
  UpdateTimerButton();
}

void CVeltaDlg::ResetRun() {
  for (unsigned timer = TimerCountdownEnd; timer <= TimerCueEnd; ++timer) {
    KillTimer(RunTimerId(timerBase, static_cast<RunTimer>(timer)));
  }
  runState = RunState::Disabled;
  if (player) {
    if (IsCueRunnable()) {
      player->Pause();
      runState = RunState::Ready;
      freePlay = false;
    } else if (!freePlay) {
      player->Pause();
    }
    // else: free play on a cue that cannot be run; the movie plays on.
  }
  RefreshTimingMenu();
  RetireTimers();
  UpdateClock();
  UpdateTimerButton();
  UpdateMovieButton();
}

void CVeltaDlg::RetireTimers() {
  const int old = timerBase;
  timerBase = static_cast<int>(static_cast<unsigned>(old) + RunTimerCount);
  for (unsigned timer = 0; timer < RunTimerCount; ++timer) {
    KillTimer(RunTimerId(old, static_cast<RunTimer>(timer)));
  }
}
