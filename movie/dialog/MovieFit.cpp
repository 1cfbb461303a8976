// Fitting the movie's picture into the movie box, keeping its proportions.
//
// Example: box 320, a pane border of 6 pixels in each direction, a 1920 x 1080
// movie: the picture area is 314 x 314; 1080 x 314 < 1920 x 314, so the
// picture is 314 wide and 1080 x 314 / 1920 = 176 high, and the pane 320 x 182.
#include <algorithm>

#include "ui/VeltaDlg.h"

void CVeltaDlg::FitMovieToPane() {
  RECT window;
  moviePane.GetWindowRect(&window);
  RECT client;
  moviePane.GetClientRect(&client);
  const int bx = window.Width() - client.Width();
  const int by = window.Height() - client.Height();
  const int aw = boxWidth - bx;
  const int ah = boxHeight - by;

  if (movieWidth <= 0 || movieHeight <= 0 || aw <= 0 || ah <= 0) {
    // Nothing to keep in proportion: the picture takes what room there is.
    videoWidth = std::max(aw, 0);
    videoHeight = std::max(ah, 0);
  } else {
    // In 64 bits: a movie may report any size, and the products must not
    // overflow. The quotients are at most aw and ah.
    const long long mw = movieWidth;
    const long long mh = movieHeight;
    if (mh * aw > mw * ah) {
      videoHeight = ah;
      videoWidth = static_cast<int>(mw * ah / mh);
    } else {
      videoWidth = aw;
      videoHeight = static_cast<int>(mh * aw / mw);
    }
  }
  paneWidth = videoWidth + bx;
  paneHeight = videoHeight + by;
}
