// The loaded cue script.
#pragma once

#include "cue/CueRecords.h"

// The cues in file order, their number, the current cue and the path of the file they came from. A script counts as
// loaded when `path` is not empty; a loaded script may hold no cue at all (count 0), so every reader of the current
// record checks `count` first. The list owns the cues' texts (one block for all of them).
struct CueList {
  CueRecords records;  // empty when there are none
  int count = 0;
  int current = 0;
  char path[256] = {};  // 255 characters and the terminator
};

// Frees every record and its text, sets count to 0 and fills path with zero bytes; current is left as it is.
void ClearCueList(CueList& list);

// True while a cue file is loaded (its path is set), even when it holds no cue.
bool CueFileLoaded(const CueList& list);
