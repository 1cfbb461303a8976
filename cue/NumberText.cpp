#include "cue/NumberText.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace {

using Wide = unsigned __int128;

constexpr int Digits = 17;  // "%.17g"
constexpr std::uint64_t Pow10[] = {1ull,
                                   10ull,
                                   100ull,
                                   1000ull,
                                   10000ull,
                                   100000ull,
                                   1000000ull,
                                   10000000ull,
                                   100000000ull,
                                   1000000000ull,
                                   10000000000ull,
                                   100000000000ull,
                                   1000000000000ull,
                                   10000000000000ull,
                                   100000000000000ull,
                                   1000000000000000ull,
                                   10000000000000000ull,
                                   100000000000000000ull};
constexpr std::uint64_t Pow5[] = {1ull,
                                  5ull,
                                  25ull,
                                  125ull,
                                  625ull,
                                  3125ull,
                                  15625ull,
                                  78125ull,
                                  390625ull,
                                  1953125ull,
                                  9765625ull,
                                  48828125ull,
                                  244140625ull,
                                  1220703125ull,
                                  6103515625ull,
                                  30517578125ull,
                                  152587890625ull,
                                  762939453125ull,
                                  3814697265625ull,
                                  19073486328125ull,
                                  95367431640625ull};

// The range the exact integer path covers: every decimal exponent from -4 to 15, so that the scaled value
// mantissa * 5^k stays below 2^100 and "%.17g" always takes its fixed form.
constexpr double FastLow = 1e-4;
constexpr double FastHigh = 1e16;

// value = mantissa * 2^exponent, for a positive normal value.
void Split(double value, std::uint64_t* mantissa, int* exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  *mantissa = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  *exponent = static_cast<int>(bits >> 52 & 0x7FF) - 1075;
}

// The decimal exponent of value's leading digit, from a first guess that may be one off (the caller corrects it).
int GuessDecimalExponent(double value) {
  int x = 0;
  if (value >= 1) {
    while (x < 15 && value >= static_cast<double>(Pow10[x + 1])) ++x;
  } else {
    while (x > -4 && value < 1.0 / static_cast<double>(Pow10[-x])) --x;
  }
  return x;
}

// value * 10^(16 - x) rounded to an integer as printf rounds: exactly, a tie to the even neighbour. `truncated`
// gets the value before rounding, which tells whether x was the right exponent.
std::uint64_t ScaledDigits(std::uint64_t mantissa, int exponent, int x, std::uint64_t* truncated) {
  const int k = Digits - 1 - x;  // 1..20
  const Wide product = static_cast<Wide>(mantissa) * Pow5[k];
  const int shift = -(exponent + k);  // value * 10^k = product * 2^-shift
  if (shift <= 0) {
    *truncated = static_cast<std::uint64_t>(product << -shift);
    return *truncated;
  }
  const Wide quotient = product >> shift;
  const Wide rest = product - (quotient << shift);
  const Wide half = static_cast<Wide>(1) << (shift - 1);
  *truncated = static_cast<std::uint64_t>(quotient);
  const bool up = rest > half || (rest == half && (quotient & 1) != 0);
  return *truncated + (up ? 1 : 0);
}

char* WriteDigits(std::uint64_t value, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + count;
}

// "%.17g" of a positive value in [FastLow, FastHigh): 17 significant digits in the fixed form, trailing zeros of the
// fraction dropped, and the point with them when nothing is left after it.
char* WriteFixedSeventeen(double value, char* out) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  Split(value, &mantissa, &exponent);
  int x = GuessDecimalExponent(value);
  std::uint64_t truncated = 0;
  std::uint64_t digits = ScaledDigits(mantissa, exponent, x, &truncated);
  if (truncated < Pow10[Digits - 1]) {
    digits = ScaledDigits(mantissa, exponent, --x, &truncated);
  } else if (truncated >= Pow10[Digits]) {
    digits = ScaledDigits(mantissa, exponent, ++x, &truncated);
  }
  if (digits == Pow10[Digits]) {  // rounded up to the next power of ten
    digits = Pow10[Digits - 1];
    ++x;
  }
  char text[Digits];
  WriteDigits(digits, Digits, text);
  int kept = Digits;
  const int wholeDigits = x >= 0 ? x + 1 : 0;
  while (kept > wholeDigits && text[kept - 1] == '0') --kept;
  if (x >= 0) {
    for (int i = 0; i < wholeDigits; ++i) *out++ = text[i];
    if (kept > wholeDigits) {
      *out++ = '.';
      for (int i = wholeDigits; i < kept; ++i) *out++ = text[i];
    }
    return out;
  }
  *out++ = '0';
  *out++ = '.';
  for (int i = -1; i > x; --i) *out++ = '0';
  for (int i = 0; i < kept; ++i) *out++ = text[i];
  return out;
}

}  // namespace

std::string FixedDecimal(double value, int decimals) {
  // Room for the largest double written out in full (309 digits) with its sign, point and decimals.
  char text[400];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return std::string();
  return std::string(text, written.ptr);
}

std::string ExactDecimal(double value) {
  char text[ExactDecimalMaxLength];
  return std::string(text, WriteExactDecimal(value, text));
}

char* WriteExactDecimal(double value, char* out) {
  const double magnitude = value < 0 ? -value : value;
  if (magnitude >= FastLow && magnitude < FastHigh) {
    if (value < 0) *out++ = '-';
    return WriteFixedSeventeen(magnitude, out);
  }
  // std::to_chars with a precision is exactly printf's conversion, at a few hundred nanoseconds a number.
  return std::to_chars(out, out + ExactDecimalMaxLength, value, std::chars_format::general, Digits).ptr;
}
