/*
 * Rounds a frame rate to thousandths and writes it with one to three decimals.
 */
#include "cue/FrameRateText.h"

#include <cmath>
#include <cstdio>

void FormatFrameRate(double fps, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return;
  if (!(fps >= 0.0 && fps <= 1'000'000.0)) fps = 0.0;  // also NaN
  const long long thousandths = std::llround(fps * 1000.0);
  long long whole = thousandths / 1000;
  int fraction = static_cast<int>(thousandths % 1000);
  int digits = 3;
  // 29.97 leaves fraction 970, cut to 97 with digits 2; 25 prints as 25.0.
  while (digits > 1 && fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  std::snprintf(out, size, "%lld.%0*d", whole, digits, fraction);
}
