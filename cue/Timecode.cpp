#include "cue/Timecode.h"

#include <climits>
#include <cstring>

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

// Each form's limits, on the fields it read.

// "%d:%d:%dF%d"
FormResult JudgeHoursMinutesSecondsFrames(long long hours, long long minutes, long long seconds, long long frame,
                                          double fps, ParsedTimecode* out) {
  const bool ok = InRange(hours, 24) && InRange(minutes, 59) && InRange(seconds, 59) && FrameInRange(frame, fps);
  return Decide(ok, ok ? static_cast<double>(3600 * hours + 60 * minutes + seconds) : 0, frame, fps, out);
}

// "%d:%dF%d"
FormResult JudgeMinutesSecondsFrames(long long minutes, long long seconds, long long frame, double fps,
                                     ParsedTimecode* out) {
  const bool ok = InRange(minutes, 1440) && InRange(seconds, 59) && FrameInRange(frame, fps);
  return Decide(ok, ok ? static_cast<double>(60 * minutes + seconds) : 0, frame, fps, out);
}

// "%dF%d"
FormResult JudgeSecondsFrames(long long seconds, long long frame, double fps, ParsedTimecode* out) {
  const bool ok = InRange(seconds, 86399) && FrameInRange(frame, fps);
  return Decide(ok, ok ? static_cast<double>(seconds) : 0, frame, fps, out);
}

// "F%d"
FormResult JudgeFramesOnly(long long frame, double fps, ParsedTimecode* out) {
  return Decide(FrameInRange(frame, fps), 0, frame, fps, out);
}

// "%d:%d:%lf"
FormResult JudgeHoursMinutesRealSeconds(long long hours, long long minutes, double seconds, double fps,
                                        ParsedTimecode* out) {
  const bool ok = InRange(hours, 24) && InRange(minutes, 59) && SecondsInRange(seconds, 60);
  return Decide(ok, ok ? static_cast<double>(3600 * hours + 60 * minutes) + seconds : 0, 0, fps, out);
}

// "%d:%lf"
FormResult JudgeMinutesRealSeconds(long long minutes, double seconds, double fps, ParsedTimecode* out) {
  const bool ok = InRange(minutes, 1440) && SecondsInRange(seconds, 60);
  return Decide(ok, ok ? static_cast<double>(60 * minutes) + seconds : 0, 0, fps, out);
}

// "%lf"
FormResult JudgeRealSeconds(double seconds, double fps, ParsedTimecode* out) {
  const bool ok = SecondsInRange(seconds, 86400);
  return Decide(ok, ok ? seconds : 0, 0, fps, out);
}

// The forms, each scanned from the start of the text; NotRead when it cannot read all its fields.

FormResult HoursMinutesSecondsFrames(std::string_view text, double fps, ParsedTimecode* out) {
  long long hours, minutes, seconds, frame;
  FieldScanner in(text);
  if (!(in.Int(&hours) && in.Literal(':') && in.Int(&minutes) && in.Literal(':') && in.Int(&seconds) &&
        in.Literal('F') && in.Int(&frame))) {
    return FormResult::NotRead;
  }
  return JudgeHoursMinutesSecondsFrames(hours, minutes, seconds, frame, fps, out);
}

FormResult MinutesSecondsFrames(std::string_view text, double fps, ParsedTimecode* out) {
  long long minutes, seconds, frame;
  FieldScanner in(text);
  if (!(in.Int(&minutes) && in.Literal(':') && in.Int(&seconds) && in.Literal('F') && in.Int(&frame))) {
    return FormResult::NotRead;
  }
  return JudgeMinutesSecondsFrames(minutes, seconds, frame, fps, out);
}

FormResult SecondsFrames(std::string_view text, double fps, ParsedTimecode* out) {
  long long seconds, frame;
  FieldScanner in(text);
  if (!(in.Int(&seconds) && in.Literal('F') && in.Int(&frame))) return FormResult::NotRead;
  return JudgeSecondsFrames(seconds, frame, fps, out);
}

FormResult FramesOnly(std::string_view text, double fps, ParsedTimecode* out) {
  long long frame;
  FieldScanner in(text);
  if (!(in.Literal('F') && in.Int(&frame))) return FormResult::NotRead;
  return JudgeFramesOnly(frame, fps, out);
}

FormResult HoursMinutesRealSeconds(std::string_view text, double fps, ParsedTimecode* out) {
  long long hours, minutes;
  double seconds;
  FieldScanner in(text);
  if (!(in.Int(&hours) && in.Literal(':') && in.Int(&minutes) && in.Literal(':') && in.Real(&seconds))) {
    return FormResult::NotRead;
  }
  return JudgeHoursMinutesRealSeconds(hours, minutes, seconds, fps, out);
}

FormResult MinutesRealSeconds(std::string_view text, double fps, ParsedTimecode* out) {
  long long minutes;
  double seconds;
  FieldScanner in(text);
  if (!(in.Int(&minutes) && in.Literal(':') && in.Real(&seconds))) return FormResult::NotRead;
  return JudgeMinutesRealSeconds(minutes, seconds, fps, out);
}

FormResult RealSeconds(std::string_view text, double fps, ParsedTimecode* out) {
  double seconds;
  FieldScanner in(text);
  if (!in.Real(&seconds)) return FormResult::NotRead;
  return JudgeRealSeconds(seconds, fps, out);
}

// A plain timecode: only digits, ':' and 'F', at most 18 of them, as nearly every token of a script is. In such a
// text each field that a form scans is a whole run of digits (no space, sign, point or exponent can be part of it,
// and 18 digits always fit), and a real field reads the same number as an integer one. So the text is cut into its
// runs and separators once, and the forms are matched against the first items in their order: "1:02:03F04" is
// N : N : N F N, which the first form reads, and "4F12" is N F N, which only the third reads.
constexpr std::size_t LongestPlain = 18;
constexpr int MostItems = 7;  // the longest form, N : N : N F N

struct PlainItems {
  char kind[MostItems];  // 'N' for a run of digits, else the separator
  long long number[MostItems];
  int count = 0;
};

// False when the text is not plain; the scan of the forms reads it then. One pass: every character is checked, the
// items are kept as far as the longest form looks.
bool CutPlainTimecode(std::string_view text, PlainItems* items) {
  if (text.empty() || text.size() > LongestPlain) return false;
  int count = 0;
  long long value = 0;  // of the run being read
  bool inRun = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = inRun ? value * 10 + (c - '0') : c - '0';
      inRun = true;
      continue;
    }
    if (c != ':' && c != 'F') return false;
    if (inRun && count < MostItems) {
      items->kind[count] = 'N';
      items->number[count++] = value;
    }
    inRun = false;
    if (count < MostItems) items->kind[count++] = c;
  }
  if (inRun && count < MostItems) {
    items->kind[count] = 'N';
    items->number[count++] = value;
  }
  items->count = count;
  return true;
}

// Whether the items begin with the pattern's ('N' a run of digits, other characters themselves).
bool Begins(const PlainItems& items, std::string_view pattern) {
  if (static_cast<int>(pattern.size()) > items.count) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (items.kind[i] != pattern[i]) return false;
  }
  return true;
}

FormResult ReadPlainTimecode(const PlainItems& items, double fps, ParsedTimecode* out) {
  const long long* n = items.number;
  if (Begins(items, "N:N:NFN")) return JudgeHoursMinutesSecondsFrames(n[0], n[2], n[4], n[6], fps, out);
  if (Begins(items, "N:NFN")) return JudgeMinutesSecondsFrames(n[0], n[2], n[4], fps, out);
  if (Begins(items, "NFN")) return JudgeSecondsFrames(n[0], n[2], fps, out);
  if (Begins(items, "FN")) return JudgeFramesOnly(n[1], fps, out);
  if (Begins(items, "N:N:N")) {
    return JudgeHoursMinutesRealSeconds(n[0], n[2], static_cast<double>(n[4]), fps, out);
  }
  if (Begins(items, "N:N")) return JudgeMinutesRealSeconds(n[0], static_cast<double>(n[2]), fps, out);
  if (Begins(items, "N")) return JudgeRealSeconds(static_cast<double>(n[0]), fps, out);
  return FormResult::NotRead;
}

}  // namespace

double TimecodeSeconds(double base, int frames, double fps) {
  // Without frames the rate plays no part, so a rate of 0 cannot turn a plain time into NaN.
  if (frames == 0) return base;
  return base + frames / fps;
}

bool ParseTimecode(const char* text, double fps, ParsedTimecode* out) {
  return ParseTimecode(std::string_view(text, std::strlen(text)), fps, out);
}

bool ParseTimecode(std::string_view text, double fps, ParsedTimecode* out) {
  PlainItems items;
  if (!CutPlainTimecode(text, &items)) return ParseTimecodeByScan(text, fps, out);
  ParsedTimecode parsed;
  if (ReadPlainTimecode(items, fps, &parsed) != FormResult::Accepted) return false;
  *out = parsed;
  return true;
}

bool ParseTimecodeByScan(std::string_view text, double fps, ParsedTimecode* out) {
  using Form = FormResult (*)(std::string_view, double, ParsedTimecode*);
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
