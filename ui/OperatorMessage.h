// Messages for the operator: a message box with an OK button, captioned with
// the application's name and owned by the main window (which takes no input
// while it is up; its timers keep running).
#pragma once

#include "cue/CueMessageSink.h"

void ShowOperatorMessage(const char* text);
// The cue script's messages (load failures, timing errors) shown that way.
CueMessageSink OperatorMessageSink();
