// The two ways velta-cues prints a loaded script. Both write as they walk the cues, in blocks of a megabyte,
// so that the listing of millions of cues is never held whole in memory.
#pragma once

#include <cstdio>
#include <string>

#include "cue/CueList.h"

// One JSON object: {"cues": [{"text": "...", "text_utf8": "...", "start": S, "duration": D}, ...], "message": "..."}
// with the times as "%.17g" (-1 when unknown), "text" byte for byte (each byte the character of its code) and
// "text_utf8" the text as the window shows it (UTF-8, else Windows-1252); ends with a line break.
// `threads`: 2 formats a long list on two threads at once (the output is the same; OrderedRuns.h), 1 on this one.
void WriteCueListJson(const CueList& list, const std::string& message, std::FILE* out, int threads = 2);

// One line per cue: its number, start and duration as the status line shows them (blank when unknown) and the first
// line of its text; then the timing message, if any, with its carriage returns as line breaks.
void WriteCueListText(const CueList& list, const std::string& message, std::FILE* out, int threads = 2);
