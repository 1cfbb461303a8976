// The run state machine: whether the current cue can run, the Timer button,
// the countdown, the start of a cue, and the reset back to Ready or Disabled.
#include <algorithm>

#include "run/RunFacts.h"
#include "run/RunLog.h"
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
      BeginRunLog();
      if (countdownSeconds > 0) {
        StartCountdown();
      } else {
        StartCue();
      }
      break;
    case RunState::Countdown:
    case RunState::Running:
      // The current cue stays where the run had got to.
      runStopReason = "button";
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
  if (runLog) runLog->Countdown(countdownSeconds, now);
}

// A chained cue on the movie's clock begins at its own start point when it
// has one in the movie, else where the previous cue ended.
void CVeltaDlg::EnterCueOnMovie(const CueRecord& cue) {
  const bool hasStart = cue.start >= 0 && cue.start <= movieDuration;
  cueMovieStart = hasStart ? cue.start : cueMovieEnd;
  cueMovieEnd = cueMovieStart + std::max(cue.duration, 0.0);
}

// The picture has not reached the cue's start point yet: the cue box shows
// the gap (nothing, or the next cue greyed), and the countdown-end timer,
// whose action is StartCue, is armed for the moment the movie's clock gets
// there; StartCue looks again and waits on if the picture is still short of
// it. The countdown refresh keeps the clock and the gap's text moving.
void CVeltaDlg::WaitForPicture() {
  const bool entering = !inGap;
  inGap = true;
  runState = RunState::Running;
  SetTimer(RunTimerId(timerBase, TimerCountdownEnd), MovieWaitMs(cueMovieStart));
  SetTimer(RunTimerId(timerBase, TimerCountdownRefresh), 100);
  ShowCueText();
  UpdateClock();
  UpdateTimerButton();
  if (entering && runLog) runLog->Gap(cueList.current + 1, cueMovieStart, GetTickCount(), FramePosition());
}

void CVeltaDlg::StartCue() {
  RetireTimers();
  const std::optional<CueRecord> cue = CurrentCue(cueList);
  if (!cue.has_value()) {  // nothing to run: a script without cues
    ResetRun();
    return;
  }
  if (runState == RunState::Running && movieLocked) {
    // Chained on the movie's clock: the cue begins when the picture reaches
    // its start point, however long the movie took to get there.
    if (!inGap) EnterCueOnMovie(*cue);
    if (!PictureReached(cueMovieStart)) {
      WaitForPicture();
      return;
    }
    inGap = false;
    markTick = GetTickCount();
  } else if (runState == RunState::Running) {
    // Chained without a movie: the cue starts at the previous cue's
    // scheduled end, not when that end was handled.
    markTick = cueEndTick;
  } else {
    bool playMovie = false;
    if (MovieLoaded(moviePath) && cue->start >= 0) {
      if (SeekMovie(cue->start)) {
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
    inGap = false;
    movieLocked = playMovie && player->Play();
    if (movieLocked) {
      // The run's end and Escape bring the picture back to this cue's start:
      // the player keeps that frame ready meanwhile, so the return is at once.
      player->KeepStandbyAt(cue->start);
      cueMovieStart = cue->start;
      cueMovieEnd = cue->start + std::max(cue->duration, 0.0);
      movieAnchorPosition = cue->start;
      movieAnchorTick = now;
    }
  }
  const int duration = MillisecondsOf(cue->duration);
  cueEndTick = markTick + static_cast<DWORD>(duration);

  // The cue-end timer is armed with what is left until the cue's end, not
  // with the whole duration, so that a late delivery does not push every
  // later cue back: with a 1000 ms cue chained 15 ms late, the next end is
  // armed for 985 ms and the run stays on its schedule. Without a movie the
  // end is cueEndTick on the tick counter. With the movie playing it is
  // cueMovieEnd on the movie's own clock, which starts late (the pipeline's
  // start-up) and runs at the sound card's pace, not the tick counter's: a
  // 4000 ms cue from 10.0 s whose picture started 120 ms after the text has
  // the movie at 10.0 s when its end is armed, so the timer gets 4000 ms;
  // when it fires the movie stands at 13.88 s, and the end is armed again
  // for the 120 ms left (OnCueEnd), so the next text comes with the frame
  // of 14.0 s (MovieWaitMs arms a little early and the look again waits
  // the rest). A cue of unknown (negative) duration never ends by itself.
  if (duration < 0) {
    SetTimer(RunTimerId(timerBase, TimerCueEnd), USER_TIMER_MAXIMUM);
  } else if (movieLocked) {
    SetTimer(RunTimerId(timerBase, TimerCueEnd), MovieWaitMs(cueMovieEnd));
  } else {
    const int left = static_cast<int>(cueEndTick - GetTickCount());
    SetTimer(RunTimerId(timerBase, TimerCueEnd), left > 0 ? static_cast<UINT>(left) : 0u);
  }
  // The last of the armings at the 100 ms points counted back from
  // cueEndTick: 2250 ms gives 50 ms, 2000 ms gives 0 (raised to 10 ms). A
  // cue under 100 ms has no refresh at all.
  if (duration >= 100) SetTimer(RunTimerId(timerBase, TimerRefresh), static_cast<UINT>(duration % 100));

  runState = RunState::Running;
  ShowCueText();
  UpdateClock();
  UpdateTimerButton();
  LogCueShown();
}

void CVeltaDlg::ResetRun() {
  const bool wasRunning = runState == RunState::Countdown || runState == RunState::Running;
  // Where the picture stood when the run stopped, before the reset moves it.
  const std::optional<double> stoppedAt = wasRunning ? FramePosition() : std::nullopt;
  for (unsigned timer = TimerCountdownEnd; timer <= TimerCueEnd; ++timer) {
    KillTimer(RunTimerId(timerBase, static_cast<RunTimer>(timer)));
  }
  runState = RunState::Disabled;
  movieLocked = false;
  inGap = false;
  // Without a player (the movie was shut) a cue runs as it does with a
  // player and no movie.
  if (IsCueRunnable()) {
    if (player) player->Pause();
    runState = RunState::Ready;
    freePlay = false;
  } else if (!freePlay) {
    if (player) player->Pause();
  }
  // else: free play on a cue that cannot be run; the movie plays on.
  RefreshTimingMenu();
  RetireTimers();
  UpdateClock();
  UpdateTimerButton();
  UpdateMovieButton();
  // The movie still playing freely: the slider and the time field go on
  // following it, so that the window shows what the movie does.
  if (freePlay) ArmFreePlayRefresh();
  if (wasRunning) LogRunStop(stoppedAt);
  runStopReason = nullptr;
}

void CVeltaDlg::RetireTimers() {
  const int old = timerBase;
  timerBase = static_cast<int>(static_cast<unsigned>(old) + RunTimerCount);
  for (unsigned timer = 0; timer < RunTimerCount; ++timer) {
    KillTimer(RunTimerId(old, static_cast<RunTimer>(timer)));
  }
}
