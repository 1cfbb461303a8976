// Finding cues in a script for the operator: by a piece of their text, by
// number or by a time; and each cue as one row of the script overview.
#pragma once

#include <string>

#include "cue/CueList.h"

// "12  00:01:02.5  00:00:04.0  First line of the text": the cue's number, its
// start and duration ("--" when unknown) and its first line, cut to about 60
// bytes at a whole character.
std::string CueOverviewRow(const CueList& list, int index);

// The first cue after `after` (wrapping round to the start, `after` itself
// last) whose text holds `needle`, letters compared without case; -1 when
// none does or the needle is blank.
int FindCueText(const CueList& list, const std::string& needle, int after);

// The cue a typed "go to" means: a whole number is a cue number (1 is the
// first); anything else is read as a timecode (as in cue files, at `fps`) and
// means the cue running at that time: the last cue that starts at or before
// it, or the first timed cue when the time is before them all. -1 when the
// text means no cue of the list.
int FindGoToCue(const CueList& list, const std::string& typed, double fps);
