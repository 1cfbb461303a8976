// The two ways velta-cues prints a loaded script.
#pragma once

#include <string>

#include "cue/CueList.h"

// One JSON object: {"cues": [{"text": "...", "start": S, "duration": D}, ...], "message": "..."} with the times as
// "%.17g" and the texts byte for byte; ends with a line break.
std::string CueListJson(const CueList& list, const std::string& message);

// One line per cue: its number, start and duration as the status line shows them (blank when unknown) and the first
// line of its text; then the timing message, if any, with its carriage returns as line breaks.
std::string CueListText(const CueList& list, const std::string& message);
