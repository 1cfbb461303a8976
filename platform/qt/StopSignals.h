// Ctrl+C (SIGINT) and SIGTERM end the program as its close box does, so that
// the settings are written. The signal handler only writes a byte into a
// pipe; the pipe's reader runs in Qt's event processing on the UI thread,
// which closes any Qt modal box first (a message box nobody can see under a
// virtual display would otherwise hold the close back) and then calls
// `close` until it says it has closed the window (false: not yet, e.g. the
// window is still being built; it is tried again 50 ms later).
//
// The handlers are one-shot: a second signal ends the program at once, the
// way out if the orderly close cannot happen. No Qt header comes with this.
#pragma once

#include <functional>

// Call after the backend (the QApplication) exists; once per process.
// False when the pipe or the handlers could not be set up.
bool CloseOnStopSignals(std::function<bool()> close);
