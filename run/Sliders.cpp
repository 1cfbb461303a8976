// The volume slider and the movie slider. The cue progress bar is for
// display only (it is disabled); the cue spinner's scroll messages pass by.
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "run/RunMath.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::OnHScroll(UINT code, UINT pos, CWnd* bar) {
  const int id = bar != nullptr ? bar->GetDlgCtrlID() : 0;
  if (id == IDC_VOLUME) {
    AudioVolume = static_cast<int>(SendItem(*this, IDC_VOLUME, TBM_GETPOS));
    if (player) player->SetVolume(Mute ? 0 : AudioVolume);
  } else if (id == IDC_MOVIE_POS) {
    // Scrubbing is for a cue without a usable start point, while paused;
    // during a drag the movie follows every notification.
    if (MovieLoaded(moviePath) && !IsCueRunnable() && !freePlay && player) {
      const int permille = static_cast<int>(SendItem(*this, IDC_MOVIE_POS, TBM_GETPOS));
      SeekMovie(PermilleOf(permille, movieDuration));
      UpdateClock();
    }
  }
  CDialog::OnHScroll(code, pos, bar);
}
