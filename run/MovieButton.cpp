// The Movie button: plays and pauses the movie freely for a cue that has no
// usable start point in it.
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "run/RunMath.h"
#include "run/RunTimers.h"
#include "ui/VeltaDlg.h"

namespace {
// The free-play refresh period: what is left of the last of a series of
// armings at 100 ms steps over the movie's length, each replacing the one
// before. 125.0 s -> 100 ms, 90.25 s -> 50 ms; no timer for a length of
// 0 ms or less (or an unknown one).
UINT FreePlayRefreshPeriod(double movieDuration) {
  const int length = TruncateToInt(movieDuration * 1000.0, 0);
  if (length <= 0) return 0;
  return static_cast<UINT>((length - 1) % 100 + 1);
}
}  // namespace

void CVeltaDlg::ArmFreePlayRefresh() {
  const UINT period = FreePlayRefreshPeriod(movieDuration);
  if (period > 0) SetTimer(RunTimerId(timerBase, TimerFreePlayRefresh), period);
}

void CVeltaDlg::OnMovieButton() {
  if (MovieLoaded(moviePath) && player && !IsCueRunnable()) {
    freePlay = !freePlay;
    if (freePlay) {
      const int permille = static_cast<int>(SendItem(*this, IDC_MOVIE_POS, TBM_GETPOS));
      SeekMovie(PermilleOf(permille, movieDuration));
      player->Play();
      RetireTimers();
      ArmFreePlayRefresh();
    } else {
      ResetRun();  // pauses the movie where it is
    }
  }
  UpdateMovieButton();
}
