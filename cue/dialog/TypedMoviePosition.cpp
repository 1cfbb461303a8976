// The movie time field: a time typed there moves the movie when the field
// loses the focus (also by Enter, see the keyboard filter).
#include "cue/Timecode.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::ApplyTypedMoviePosition() {
  char text[256] = "";
  ::GetWindowText(ItemOf(*this, IDC_MOVIE_TIME), text, sizeof text);
  double seconds = 0;
  if (!ParseTypedMoviePosition(text, movieDuration, &seconds) || !ApplyMoviePosition(seconds)) {
    SendItem(*this, IDC_MOVIE_TIME, EM_UNDO);  // back to the text before the edit
  }
}

// A time within the movie, both ends included (NaN is not).
bool CVeltaDlg::ApplyMoviePosition(double seconds) {
  if (!(seconds >= 0 && seconds <= movieDuration)) return false;
  SeekMovie(seconds);
  UpdateClock();  // rewrites the field with the player's position
  return true;
}

// Gaining the focus changes nothing.
void CVeltaDlg::OnMovieTimeSetFocus() {}
