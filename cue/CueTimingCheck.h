// Filling in and checking the timing of a cue script.
#pragma once

#include <string>

#include "cue/CueList.h"
#include "cue/CueMessageSink.h"

// Recomputes every start and duration from its base and frames at `fps`, infers the missing ones from the
// neighbouring cues, gives the first cue start 0 when nothing else gives it one, and reports inconsistent timing:
// "Cue timing errors: " with a tag per faulty cue (its number and A = start error, B = duration error, C = bad
// sequence), cut with "..." once the list passes 40 characters, then the legend. The message goes to the sink and
// is returned; an empty string means no message. Scripts without any cue or without any timing are left alone.
std::string CheckCueTiming(CueList& list, double fps, const CueMessageSink& sink);

// The inference alone: sweeps of the four passes over the records, until a sweep changes no value or `count`
// sweeps have run. Stopping at the first sweep that changes nothing gives what running all `count` sweeps would
// give, since a sweep that changes nothing is followed only by sweeps that change nothing; a pass that keeps
// assigning the same unknown (negative) start thus costs one sweep, not `count`. Returns the number of sweeps run.
int RunTimingSweeps(CueTiming* records, int count);
