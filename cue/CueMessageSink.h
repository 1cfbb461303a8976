// Where the cue script's messages for the operator go.
#pragma once

#include <functional>

// Receives one complete message text (the dialog shows it in a message box with an OK button, the command-line tool
// prints it). An empty sink drops the message.
using CueMessageSink = std::function<void(const char* text)>;
