// The end of a file's streams found by reading them, for a movie whose
// header gives a length that cannot be believed (0, none, a few hundredths
// of a second for a movie that plays for seconds: a Matroska Duration that is
// infinite, an MP4 movie header that says 0, a transport stream without one).
#pragma once

#include <gst/gst.h>

#include <chrono>
#include <string>

struct StreamEnd {
  enum class Outcome { Ended, TimedOut, Failed };
  Outcome outcome = Outcome::Failed;
  GstClockTime end = GST_CLOCK_TIME_NONE;  // of the last frame or sound, in stream time, once Ended
};

// Reads the file through its demuxer and parsers only (nothing is decoded) as
// fast as it can be read, to its end, a read error, or `budget` (blocks up
// to that long).
StreamEnd ScanStreamEndBlocking(const std::string& path, std::chrono::milliseconds budget);
