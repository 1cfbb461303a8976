// The controls that follow the run state and the current cue: the cue view,
// the Timer button and the Movie button with the movie's slider and field.
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "ui/VeltaDlg.h"

namespace {
// The Timer button's caption for each RunState, in the order of its values.
constexpr const char* TimerCaptions[] = {"DISABLED", "Start Timer", "Countdown", "Running..."};

void EndFreePlay(CVeltaDlg& dlg) {
  if (!dlg.freePlay) return;
  if (dlg.player) dlg.player->Pause();
  dlg.freePlay = false;
}
}  // namespace

void CVeltaDlg::RefreshCueView() {
  UpdateMovieButton();
  RefreshOverviewSelection();
  if (!CueFileLoaded(cueList)) {
    ShowInCueBox("", false);
    return;
  }
  UpdateStatusTexts();
  // The 32-bit range: a script may hold more cues than a 16-bit position can count.
  SendItem(*this, IDC_CUE_SPIN, UDM_SETRANGE32, 1, cueList.count);
  ShowCueText();
}

void CVeltaDlg::UpdateTimerButton() {
  const int state = static_cast<int>(runState);
  SetItemText(*this, IDC_TIMER, TimerCaptions[state]);
  ShowItem(*this, IDC_TIMER, runState != RunState::Disabled);
  NoteRemoteState();
}

// The Movie button, the movie slider and the time field are offered only for
// a cue without a usable start point while a movie is loaded; free play
// always ends when the current cue becomes runnable or the movie goes.
void CVeltaDlg::UpdateMovieButton() {
  bool offered = MovieLoaded(moviePath);
  if (IsCueRunnable()) {
    offered = false;
    EndFreePlay(*this);
  } else if (!MovieLoaded(moviePath)) {
    EndFreePlay(*this);
  }
  SetItemText(*this, IDC_PLAY, freePlay ? "PAUSE" : "PLAY");
  ShowItem(*this, IDC_PLAY, offered);
  const bool scrubbable = offered && !freePlay;
  EnableItem(*this, IDC_MOVIE_POS, scrubbable);
  EnableItem(*this, IDC_MOVIE_TIME, scrubbable);
  SendItem(*this, IDC_MOVIE_TIME, EM_SETREADONLY, scrubbable ? FALSE : TRUE);
}
