/*
 * Bad input (NaN, infinite, out of range) is settled by comparisons before a division or a cast,
 * so the casts to int only meet values that fit.
 */
#include "run/RunMath.h"

#include <climits>
#include <cmath>

int TruncateToInt(double value, int fallback) {
  if (std::isnan(value)) return fallback;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int Permille(double part, double whole) {
  if (!(whole > 0) || !std::isfinite(whole) || std::isnan(part)) return 0;
  const double ratio = part * 1000.0 / whole;
  if (ratio <= 0) return 0;
  if (ratio >= 1000) return 1000;
  return static_cast<int>(ratio);
}

double PermilleOf(int permille, double whole) {
  if (!(whole > 0) || !std::isfinite(whole)) return 0.0;
  return permille * whole / 1000.0;
}

int MillisecondsOf(double seconds) {
  // Long times are held at INT_MAX: 3,000,000 s makes 3e9 ms.
  return TruncateToInt(seconds * 1000.0, -1);
}
