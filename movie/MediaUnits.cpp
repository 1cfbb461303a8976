#include "movie/MediaUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr LONGLONG kUnitsPerSecond = 10'000'000;
constexpr LONGLONG kMaxTime = std::numeric_limits<LONGLONG>::max();
constexpr LONGLONG kMinTime = std::numeric_limits<LONGLONG>::min();

// trunc(value) as a 64-bit count; NaN gives 0, values past the range the
// nearest limit (2^63 is the first double that no longer fits).
LONGLONG TruncateToCount(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (value >= kTwoTo63) return kMaxTime;
  if (value < -kTwoTo63) return kMinTime;
  return static_cast<LONGLONG>(value);
}

}  // namespace

REFERENCE_TIME WindowlessTimeFromSeconds(double seconds) {
  return TruncateToCount(seconds * static_cast<double>(kUnitsPerSecond));
}

REFERENCE_TIME WindowedTimeFromSeconds(double seconds) {
  const LONGLONG milliseconds = TruncateToCount(seconds * 1000.0);
  constexpr LONGLONG kMaxMilliseconds = kMaxTime / kUnitsPerMillisecond;
  return std::clamp(milliseconds, -kMaxMilliseconds, kMaxMilliseconds) * kUnitsPerMillisecond;
}

double SecondsFromTime(REFERENCE_TIME time) {
  return static_cast<double>(time / kUnitsPerMillisecond) / 1000.0;
}

double ExactSecondsFromTime(REFERENCE_TIME time) {
  return static_cast<double>(time) / static_cast<double>(kUnitsPerSecond);
}

double FrameRateFromDuration(double seconds) {
  // The range check also turns NaN away (every comparison with it fails).
  if (!(seconds >= 0.001 && seconds <= 1.0)) return 0.0;
  return 1.0 / seconds;
}

double FrameRateFromAvgTimePerFrame(REFERENCE_TIME avgTimePerFrame) {
  return FrameRateFromDuration(SecondsFromTime(avgTimePerFrame));
}

double FrameRateFromFraction(int numerator, int denominator) {
  if (numerator <= 0 || denominator <= 0) return 0.0;
  const double rate = static_cast<double>(numerator) / denominator;
  return rate >= 1.0 && rate <= 1000.0 ? rate : 0.0;
}

long AttenuationFromLevel(int level) {
  const double clamped = std::clamp(level, 0, 10000);
  // Two square roots make the fourth root; the product stays within 0..10000.
  const double fourthRoot = std::sqrt(std::sqrt(clamped));
  return static_cast<long>(1000.0 * fourthRoot) - 10000;
}
