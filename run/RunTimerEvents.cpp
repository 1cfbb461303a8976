// What each of the run engine's timers does when it fires.
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "run/RunTimers.h"
#include "ui/VeltaDlg.h"

namespace {
// The current cue is over: step on to the next one and run it when it has a
// positive duration; otherwise the run stops there (or at the last cue).
void OnCueEnd(CVeltaDlg& dlg) {
  // On the movie's clock the cue ends when the picture reaches its end: a
  // movie that started late or runs slow gets the rest of its time.
  if (dlg.movieLocked && !dlg.PictureReached(dlg.cueMovieEnd)) {
    dlg.SetTimer(RunTimerId(dlg.timerBase, TimerCueEnd), dlg.MovieWaitMs(dlg.cueMovieEnd));
    return;
  }
  for (unsigned timer = TimerCountdownEnd; timer <= TimerCueEnd; ++timer) {
    dlg.KillTimer(RunTimerId(dlg.timerBase, static_cast<RunTimer>(timer)));
  }
  CueList& cues = dlg.cueList;
  if (cues.current < cues.count - 1) {
    cues.current += 1;
    SendItem(dlg, IDC_CUE_SPIN, UDM_SETPOS32, 0, cues.current + 1);
    dlg.RefreshCueView();
    const std::optional<CueRecord> next = CurrentCue(cues);
    if (next.has_value() && next->duration > 0) {
      dlg.StartCue();
      dlg.UpdateClock();
      return;
    }
    dlg.runStopReason = "cue without duration";
  } else {
    dlg.runStopReason = "last cue";
  }
  dlg.ResetRun();
  dlg.RefreshCueView();
  dlg.UpdateClock();
}
}  // namespace

void CVeltaDlg::OnTimer(UINT_PTR id) {
  if (id == RemoteDrainTimerId) {
    DrainRemoteInbox();
    return;
  }
  switch (RunTimerOf(timerBase, id)) {
    case TimerCountdownEnd:
      StartCue();
      ShowCueText();
      RefreshTimingMenu();
      break;
    case TimerRefresh:
    case TimerFreePlayRefresh:
      UpdateClock();
      break;
    case TimerCountdownRefresh:
      UpdateClock();
      ShowCueText();
      break;
    case TimerCueEnd:
      OnCueEnd(*this);
      break;
    default:  // an id of a retired block, or not the engine's
      CDialog::OnTimer(id);
      break;
  }
}
