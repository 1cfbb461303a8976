// One cue of a loaded script.
#pragma once

#include <memory>

// A cue's text once its timing tokens are taken off, and its timing in seconds (-1 = unknown). The base and frame
// fields keep the part of each timecode that the frame rate does not change, so that `start` and `duration` can be
// recomputed whenever the frame rate changes.
struct CueRecord {
  std::unique_ptr<char[]> text;  // NUL-terminated, never empty; line breaks are CR LF
  double start = -1;
  double duration = -1;
  double startBase = -1;
  int startFrames = -1;
  double durationBase = -1;
  int durationFrames = -1;
};
