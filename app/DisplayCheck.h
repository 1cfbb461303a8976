// Whether the program has a display to open its window on, and what it says
// when it has none.
#pragma once

// True when an X11 or Wayland display is named, or Qt is told which
// platform to use (QT_QPA_PLATFORM, e.g. "offscreen").
bool HasDisplay();
const char* NoDisplayMessage();
