#include "cue/TimecodeFormat.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// |seconds| in whole tenths, rounded as printing it with one decimal rounds it: the exact binary value to the nearest
// tenth, a tie to the even tenth (0.25 is exactly a quarter and gives 2, 0.35 lies a little below and gives 3).
// Worked out on the value's own bits, in every locale alike and without a library call: the status line and
// velta-cues write millions of these. For |seconds| <= 86400 only.
std::uint64_t RoundedTenths(double seconds) {
  const auto bits = std::bit_cast<std::uint64_t>(seconds);
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  if (field == 0) return 0;  // zero, or far below a twentieth
  const std::uint64_t mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  // seconds * 10 = mantissa * 5 * 2^(field - 1074): below 2^56, and for |seconds| <= 86400 the shift is at least 35.
  const std::uint64_t scaled = mantissa * 5;
  const int shift = 1074 - field;
  if (shift >= 64) return 0;  // below 2^-8 tenths
  const std::uint64_t tenths = scaled >> shift;
  const std::uint64_t rest = scaled & ((1ull << shift) - 1);
  const std::uint64_t half = 1ull << (shift - 1);
  return tenths + (rest > half || (rest == half && (tenths & 1) != 0) ? 1 : 0);
}

char* TwoDigits(int value, char* out) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out + 2;
}

}  // namespace

char* WriteTimecode(double seconds, char* out) {
  // The range test also refuses NaN and the infinities.
  if (!(seconds <= 86400 && seconds >= -86400)) return out;
  // The whole time is rounded first and then split, so the seconds never read 60.0: 59.96 s is 600 tenths, which
  // is 00:01:00.0, and 3599.96 s is 01:00:00.0. A time that rounds to zero has no sign.
  const std::uint64_t tenths = RoundedTenths(seconds);
  const int hours = static_cast<int>(tenths / 36000);
  const int minutes = static_cast<int>(tenths % 36000 / 600);
  const int wholeSeconds = static_cast<int>(tenths % 600 / 10);
  char* at = out;
  if (seconds < 0 && tenths > 0) *at++ = '-';
  at = TwoDigits(hours, at);
  *at++ = ':';
  at = TwoDigits(minutes, at);
  *at++ = ':';
  at = TwoDigits(wholeSeconds, at);
  *at++ = '.';
  *at++ = static_cast<char>('0' + tenths % 10);
  *at++ = ' ';
  return at;
}

bool FormatTimecode(double seconds, char* buf, std::size_t size, const char* prefix) {
  if (!(seconds <= 86400 && seconds >= -86400) || buf == nullptr || size == 0) return false;
  char time[TimecodeTimeMaxLength];
  const std::size_t timeLength = static_cast<std::size_t>(WriteTimecode(seconds, time) - time);
  // As much as the buffer holds, always terminated.
  const std::size_t prefixLength = prefix != nullptr ? std::strlen(prefix) : 0;
  const std::size_t room = size - 1;
  const std::size_t fromPrefix = prefixLength < room ? prefixLength : room;
  const std::size_t fromTime = timeLength < room - fromPrefix ? timeLength : room - fromPrefix;
  if (fromPrefix > 0) std::memcpy(buf, prefix, fromPrefix);
  std::memcpy(buf + fromPrefix, time, fromTime);
  buf[fromPrefix + fromTime] = '\0';
  return true;
}
