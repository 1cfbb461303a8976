// Reading timecodes: cue timing tokens and times typed into the movie time box.
#pragma once

#include <string_view>

// A timecode read from a cue file. `base` is the part that does not depend on the frame rate (hours, minutes and
// seconds, with their fraction in the forms without frames); total = base + frames / fps.
struct ParsedTimecode {
  double total = 0;
  double base = 0;
  int frames = 0;
};

// Seconds of a timecode at a frame rate: base + frames / fps. Loading and every later recomputation use this one
// expression so that both give the same value to the last bit.
double TimecodeSeconds(double base, int frames, double fps);

// Reads a cue timecode (a timing token without its letter). The forms are tried in this order, each as a formatted
// scan from the start of the text; the first whose fields can all be read decides, and if its limits fail the
// timecode is refused without trying the later forms:
//   "%d:%d:%dF%d"  hours <= 24, minutes <= 59, seconds <= 59, frame < fps
//   "%d:%dF%d"     minutes <= 1440, seconds <= 59, frame < fps
//   "%dF%d"        seconds <= 86399, frame < fps
//   "F%d"          frame < fps
//   "%d:%d:%lf"    hours <= 24, minutes <= 59, 0 <= seconds < 60
//   "%d:%lf"       minutes <= 1440, 0 <= seconds < 60
//   "%lf"          0 <= seconds < 86400
// Integer fields must also be at least 0 and fit an int. Only an upper-case F separates frames: in 1:30f12 the
// form "%d:%lf" reads 1 and 30 and the frames are ignored. The frame limit compares the integer frame with the real
// rate, so 29.97 frames per second accept frames 0 to 29. The fields are read as FieldScanner reads them.
bool ParseTimecode(const char* text, double fps, ParsedTimecode* out);
// The same for a text of known length (the reader's tokens, which are not terminated where they end): the scan
// stops at its end as it would at a terminator.
bool ParseTimecode(std::string_view text, double fps, ParsedTimecode* out);
// The forms' scan itself, on every text. ParseTimecode reads a plain timecode (digits, ':' and 'F' only) in one pass
// instead and must agree with this on every text; the tests compare the two.
bool ParseTimecodeByScan(std::string_view text, double fps, ParsedTimecode* out);

// Reads a time typed into the movie time box: "%d:%d:%lf" (hours <= 24, minutes <= 59, 0 <= seconds < 60), else
// "%d:%lf" (minutes <= 1439, 0 <= seconds < 60), else "%lf" (0 <= seconds < 86400); the first form that reads all
// its fields decides. The time must also lie within 0..movieDuration, both ends included.
bool ParseTypedMoviePosition(const char* text, double movieDuration, double* seconds);
