// Whether anyone can see the program's window, and what to tell the person
// at the terminal when nobody can: under xvfb-run (an X display without a
// window manager) or on Qt's offscreen platform the window is there, takes
// input and plays movies, but the terminal only seems to hang.
#pragma once

#include <string>

// Call after the backend (the QApplication) exists. Empty when the window is
// on a desktop (a display with a window manager); otherwise the lines to
// print on standard error, each starting with `program`: which display the
// window is on and how to stop the program (`pid`).
std::string HiddenDisplayNotice(const char* program, long pid);
