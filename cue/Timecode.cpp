#include "cue/Timecode.h"

#include <climits>

#include "cue/FieldScanner.h"

namespace {

// What one scan form made of a text: it could not read all its fields (the next form is tried), or it read them and
// its limits decided.
enum class FormResult { NotRead, Refused, Accepted };

bool InRange(long long value, long long highest) {
  return value >= 0 && value <= highest;
}

bool FrameInRange(long long frame, double fps) {
  return frame >= 0 && frame <= INT_MAX && static_cast<double>(frame) < fps;
}

bool SecondsInRange(double seconds, double limit) {
  return seconds >= 0 && seconds < limit;  // false for NaN
}

FormResult Decide(bool limitsHold, double base, long long frame, double fps, ParsedTimecode* out) {
  if (!limitsHold) return FormResult::Refused;
  out->base = base;
  out->frames = static_cast<int>(frame);
  out->total = TimecodeSeconds(base, out->frames, fps);
  return FormResult::Accepted;
}

// "%d:%d:%dF%d"
FormResult HoursMinutesSecondsFrames(const char* text, double fps, ParsedTimecode* out) {
  long long hours, minutes, seconds, frame;
  FieldScanner in(text);
  if (!(in.Int(&hours) && in.Literal(':') && in.Int(&minutes) && in.Literal(':') && in.Int(&seconds) &&
        in.Literal('F') && in.Int(&frame))) {
    return FormResult::NotRead;
  }
  const bool ok = InRange(hours, 24) && InRange(minutes, 59) && InRange(seconds, 59) && FrameInRange(frame, fps);
  return Decide(ok, ok ? static_cast<double>(3600 * hours + 60 * minutes + seconds) : 0, frame, fps, out);
}

// "%d:%dF%d"
FormResult MinutesSecondsFrames(const char* text, double fps, ParsedTimecode* out) {
  long long minutes, seconds, frame;
  FieldScanner in(text);
  if (!(in.Int(&minutes) && in.Literal(':') && in.Int(&seconds) && in.Literal('F') && in.Int(&frame))) {
    return FormResult::NotRead;
  }
  const bool ok = InRange(minutes, 1440) && InRange(seconds, 59) && FrameInRange(frame, fps);
  return Decide(ok, ok ? static_cast<double>(60 * minutes + seconds) : 0, frame, fps, out);
}

// "%dF%d"
FormResult SecondsFrames(const char* text, double fps, ParsedTimecode* out) {
  long long seconds, frame;
  FieldScanner in(text);
  if (!(in.Int(&seconds) && in.Literal('F') && in.Int(&frame))) return FormResult::NotRead;
  const bool ok = InRange(seconds, 86399) && FrameInRange(frame, fps);
  return Decide(ok, ok ? static_cast<double>(seconds) : 0, frame, fps, out);
}

// "F%d"
FormResult FramesOnly(const char* text, double fps, ParsedTimecode* out) {
  long long frame;
  FieldScanner in(text);
  if (!(in.Literal('F') && in.Int(&frame))) return FormResult::NotRead;
  return Decide(FrameInRange(frame, fps), 0, frame, fps, out);
}

// "%d:%d:%lf"
FormResult HoursMinutesRealSeconds(const char* text, double fps, ParsedTimecode* out) {
  long long hours, minutes;
  double seconds;
  FieldScanner in(text);
  if (!(in.Int(&hours) && in.Literal(':') && in.Int(&minutes) && in.Literal(':') && in.Real(&seconds))) {
    return FormResult::NotRead;
  }
  const bool ok = InRange(hours, 24) && InRange(minutes, 59) && SecondsInRange(seconds, 60);
  return Decide(ok, ok ? static_cast<double>(3600 * hours + 60 * minutes) + seconds : 0, 0, fps, out);
}

// "%d:%lf"
FormResult MinutesRealSeconds(const char* text, double fps, ParsedTimecode* out) {
  long long minutes;
  double seconds;
  FieldScanner in(text);
  if (!(in.Int(&minutes) && in.Literal(':') && in.Real(&seconds))) return FormResult::NotRead;
  const bool ok = InRange(minutes, 1440) && SecondsInRange(seconds, 60);
  return Decide(ok, ok ? static_cast<double>(60 * minutes) + seconds : 0, 0, fps, out);
}

// "%lf"
FormResult RealSeconds(const char* text, double fps, ParsedTimecode* out) {
  double seconds;
  FieldScanner in(text);
  if (!in.Real(&seconds)) return FormResult::NotRead;
  const bool ok = SecondsInRange(seconds, 86400);
  return Decide(ok, ok ? seconds : 0, 0, fps, out);
}

}  // namespace

double TimecodeSeconds(double base, int frames, double fps) {
  // Without frames the rate plays no part, so a rate of 0 cannot turn a plain time into NaN.
  if (frames == 0) return base;
  return base + frames / fps;
}

bool ParseTimecode(const char* text, double fps, ParsedTimecode* out) {
  using Form = FormResult (*)(const char*, double, ParsedTimecode*);
  static constexpr Form forms[] = {HoursMinutesSecondsFrames, MinutesSecondsFrames, SecondsFrames,
                                   FramesOnly, HoursMinutesRealSeconds, MinutesRealSeconds, RealSeconds};
  ParsedTimecode parsed;
  for (Form form : forms) {
    const FormResult result = form(text, fps, &parsed);
    if (result == FormResult::NotRead) continue;
    if (result == FormResult::Refused) return false;
    *out = parsed;
    return true;
  }
  return false;
}

bool ParseTypedMoviePosition(const char* text, double movieDuration, double* seconds) {
  long long hours, minutes;
  double part;
  double value;
  bool ok;
  if (FieldScanner in(text);
      in.Int(&hours) && in.Literal(':') && in.Int(&minutes) && in.Literal(':') && in.Real(&part)) {
    ok = InRange(hours, 24) && InRange(minutes, 59) && SecondsInRange(part, 60);
    value = ok ? static_cast<double>(3600 * hours + 60 * minutes) + part : 0;
  } else if (FieldScanner in2(text); in2.Int(&minutes) && in2.Literal(':') && in2.Real(&part)) {
    ok = InRange(minutes, 1439) && SecondsInRange(part, 60);
    value = ok ? static_cast<double>(60 * minutes) + part : 0;
  } else if (FieldScanner in3(text); in3.Real(&part)) {
    ok = SecondsInRange(part, 86400);
    value = part;
  } else {
    return false;
  }
  if (!ok || !(value >= 0 && value <= movieDuration)) return false;
  *seconds = value;
  return true;
}
