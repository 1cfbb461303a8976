// Numbers as text, the same in every locale: the program's displays and the tools never write a decimal comma.
#pragma once

#include <cstddef>
#include <string>

// "%.*f" of value with `decimals` decimals and a point: 25 with one decimal is "25.0", 29.97 is "30.0".
std::string FixedDecimal(double value, int decimals);

// "%.17g" of value with a point: enough digits to read the same double back.
std::string ExactDecimal(double value);

// The longest text WriteExactDecimal writes ("-2.2250738585072014e-308").
inline constexpr std::size_t ExactDecimalMaxLength = 24;

// Writes what ExactDecimal returns at `out`, which has room for ExactDecimalMaxLength characters, and returns the
// end of what it wrote. Meant for writing millions of numbers: the common magnitudes (1e-4 up to 1e16, where times
// in seconds lie) take no library call.
char* WriteExactDecimal(double value, char* out);
