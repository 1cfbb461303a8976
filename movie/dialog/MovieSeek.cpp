// The window's seeks of the movie.
#include "platform/core/BusyWait.h"
#include "run/RunFacts.h"
#include "ui/VeltaDlg.h"

bool CVeltaDlg::SeekMovie(double seconds) {
  if (!player) return false;
  bool sought = false;
  {
    // A seek far from a key frame decodes for up to a second at 1080p and
    // several at 2160p. Meanwhile the window shows what the operator has just
    // done (the new cue's text, the slider), but the engine's timers wait:
    // their handlers seek and play this same player. They fire once the frame
    // is there, late by the seek's length.
    BusyScope busy(BusyWork::PaintOnly);
    // Drawn once before the seek starts: a fast seek ends within its first
    // slice, and the sink draws its frame on its own, so without this the
    // new frame could be on screen a moment before the new cue's text.
    KeepPaintingWhileBusy();
    sought = player->Seek(seconds);
    if (sought) KeepNextCueReady();
  }
  moviePane.PaintHeldBackPicture();
  return sought;
}

// Stepping through the cues before a run, the operator goes to the next one
// far more often than anywhere else: the player keeps its frame ready, so
// that the step (or a run's end there) shows it at once. The first time after
// an open this opens the movie a second time, a wait as long as the open's.
void CVeltaDlg::KeepNextCueReady() {
  if (runState != RunState::Ready) return;
  const std::optional<CueRecord> next = NextCue(cueList);
  if (!next.has_value() || !InMovie(next->start, movieDuration)) return;
  player->KeepStandbyAt(next->start);
}
