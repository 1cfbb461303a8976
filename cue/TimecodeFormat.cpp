#include "cue/TimecodeFormat.h"

#include <cstdio>

bool FormatTimecode(double seconds, char* buf, std::size_t size, const char* prefix) {
  // The range test also refuses NaN and the infinities, so the conversion to int below is always defined.
  if (!(seconds <= 86400 && seconds >= -86400) || buf == nullptr || size == 0) return false;
  const int whole = static_cast<int>(seconds);
  const int hours = whole / 3600;
  const int minutes = whole % 3600 / 60;
  const double rest = seconds - 3600 * hours - 60 * minutes;
  if (prefix != nullptr) {
    std::snprintf(buf, size, "%s%02d:%02d:%04.1f ", prefix, hours, minutes, rest);
  } else {
    std::snprintf(buf, size, "%02d:%02d:%04.1f ", hours, minutes, rest);
  }
  return true;
}
