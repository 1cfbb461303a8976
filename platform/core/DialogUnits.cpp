/*
 * Scales dialog units to pixels through MulDiv, which works on magnitudes and puts the sign back
 * last.
 */
#include "platform/core/DialogUnits.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
  // Adding half the divisor rounds halves up in magnitude: -3 * 6 / 4 gives (18 + 2) / 4 = 5, so
  // -5 for -4.5.
  const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
  const std::int64_t result = negative ? -rounded : rounded;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

int DialogUnitsToPixelsX(int units) { return MulDiv(units, DialogBaseUnitX, 4); }
int DialogUnitsToPixelsY(int units) { return MulDiv(units, DialogBaseUnitY, 8); }
