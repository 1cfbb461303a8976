// Whether the program has a display to open its window on, which of Qt's
// platforms it asks for there, and what it says when a display falls short.
#pragma once

// The environment variables that name displays and platforms; null for a
// variable that is unset, and an empty value counts as unset.
struct DisplayEnvironment {
  const char* display = nullptr;         // DISPLAY: an X server (XWayland too)
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY: a Wayland compositor
  const char* qtPlatform = nullptr;      // QT_QPA_PLATFORM: the user's choice for Qt
};

DisplayEnvironment ReadDisplayEnvironment();

// True when an X11 or Wayland display is named, or Qt is told which
// platform to use (QT_QPA_PLATFORM, e.g. "offscreen").
bool HasDisplay(const DisplayEnvironment& environment);
const char* NoDisplayMessage();

// The Qt platform to ask for, or null to leave it as it is. The movie pane
// draws through X11 windows (the video sinks need one to draw into), so
// wherever an X display is there, also the XWayland of a Wayland session,
// the program runs on it ("xcb"); a platform the user names in
// QT_QPA_PLATFORM is kept.
const char* ChooseQtPlatform(const DisplayEnvironment& environment);

// Whether movie pictures can be drawn: the movie pane draws through X11
// windows, so only with an X display (DISPLAY; XWayland too).
bool ShowsMoviePictures(const DisplayEnvironment& environment);

// What to tell the user when movies will show no picture: a Wayland session
// without an X display. Null when there is nothing to say.
const char* NoMoviePictureWarning(const DisplayEnvironment& environment);
