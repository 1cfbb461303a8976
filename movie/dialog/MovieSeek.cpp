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
  }
  moviePane.PaintHeldBackPicture();
  return sought;
}

// Stepping through the cues before a run, the operator goes to the next one
// far more often than anywhere else, and back to the previous one next most
// often: the player keeps their frames ready, so that the step (or a run's end
// there) shows its frame at once. The next is asked for last: a player with
// room for one keeps that one. The first times after an open this opens the
// movie again, a wait as long as the open's for each.
void CVeltaDlg::KeepAdjacentCuesReady() {
  if (runState != RunState::Ready || !player) return;
  // A standby's open waits for its first frame, and the window repaints
  // meanwhile; the engine's timers wait, as during a seek.
  BusyScope busy(BusyWork::PaintOnly);
  for (const std::optional<CueRecord>& cue : {PreviousCue(cueList), NextCue(cueList)}) {
    if (cue.has_value() && InMovie(cue->start, movieDuration)) player->KeepStandbyAt(cue->start);
  }
}
