// One cue of a loaded script.
#pragma once

// A cue's timing in seconds (-1 = unknown). The base and frame fields keep the part of each timecode that the frame
// rate does not change, so that `start` and `duration` can be recomputed whenever the frame rate changes. The two
// frame counts come last, side by side: a script's timing is one of these a cue, and padding would add a sixth.
struct CueTiming {
  double start = -1;
  double duration = -1;
  double startBase = -1;
  double durationBase = -1;
  int startFrames = -1;
  int durationFrames = -1;
};
static_assert(sizeof(CueTiming) == 4 * sizeof(double) + 2 * sizeof(int));

// One cue as it is read: its text once its timing tokens are taken off, and its timing. The text is not the
// record's own: it lives in its list's text block (CueRecords) and stays valid while the list holds the cue.
struct CueRecord {
  const char* text = nullptr;  // NUL-terminated, never empty; line breaks are CR LF
  double start = -1;
  double duration = -1;
  double startBase = -1;
  int startFrames = -1;
  double durationBase = -1;
  int durationFrames = -1;
};
