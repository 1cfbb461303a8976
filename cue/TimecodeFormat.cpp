#include "cue/TimecodeFormat.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

// `seconds` in whole tenths, rounded as printing it with one decimal rounds it (to the nearest tenth of the exact
// binary value), and the same in every locale.
long long RoundedTenths(double seconds) {
  char digits[32];
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::fixed, 1);
  // At most "-86400.0": always fits. The text is [-]digits.d; dropping the point gives the tenths.
  long long tenths = 0;
  bool negative = false;
  for (const char* p = digits; p < written.ptr; ++p) {
    if (*p == '-') negative = true;
    if (*p >= '0' && *p <= '9') tenths = tenths * 10 + (*p - '0');
  }
  return negative ? -tenths : tenths;
}

}  // namespace

bool FormatTimecode(double seconds, char* buf, std::size_t size, const char* prefix) {
  // The range test also refuses NaN and the infinities.
  if (!(seconds <= 86400 && seconds >= -86400) || buf == nullptr || size == 0) return false;
  // The whole time is rounded first and then split, so the seconds never read 60.0: 59.96 s is 600 tenths, which
  // is 00:01:00.0, and 3599.96 s is 01:00:00.0.
  const long long tenths = RoundedTenths(seconds);
  const long long magnitude = std::llabs(tenths);
  const int hours = static_cast<int>(magnitude / 36000);
  const int minutes = static_cast<int>(magnitude % 36000 / 600);
  const int wholeSeconds = static_cast<int>(magnitude % 600 / 10);
  const int tenth = static_cast<int>(magnitude % 10);
  std::snprintf(buf, size, "%s%s%02d:%02d:%02d.%d ", prefix != nullptr ? prefix : "", tenths < 0 ? "-" : "", hours,
                minutes, wholeSeconds, tenth);
  return true;
}
