#include "cue/NumberText.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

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

// The powers of ten that the direct path's values lie between, 1e-4 to 1e16, as doubles: PowersOfTen[i] is 10^(i-4).
constexpr double PowersOfTen[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5, 1e6,
                                  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// The decimal exponent of value's leading digit (value = mantissa * 2^exponent), held to the direct path's range
// -4 to 15; it may still be one off where value lies a hair from a power of ten (the caller corrects it). The value
// lies in [2^(exponent + 52), 2^(exponent + 53)), so the floor of (exponent + 52) * log10(2) is the exponent or one
// less (78913 / 2^18 is log10(2) closely enough), and one comparison settles which.
int GuessDecimalExponent(double value, int exponent) {
  int x = ((exponent + 52) * 78913) >> 18;  // a floor also below zero
  x = x < -4 ? -4 : (x > 15 ? 15 : x);
  if (x < 15 && value >= PowersOfTen[x + 5]) ++x;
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

// "00" to "99": the digits are written two at a time.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last `count` digits of a value below 10^9, two at a time from the right (32-bit arithmetic).
void WriteSmallDigits(std::uint32_t value, int count, char* out) {
  for (; count >= 2; count -= 2) {
    std::memcpy(out + count - 2, DigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (count == 1) out[0] = static_cast<char>('0' + value % 10);
}

// `count` (at most 17) digits of value, leading zeros included.
char* WriteDigits(std::uint64_t value, int count, char* out) {
  constexpr std::uint64_t Low = 100000000;  // the last eight digits in one 32-bit part, the rest in another
  if (count > 8) {
    WriteSmallDigits(static_cast<std::uint32_t>(value / Low), count - 8, out);
    WriteSmallDigits(static_cast<std::uint32_t>(value % Low), 8, out + count - 8);
  } else {
    WriteSmallDigits(static_cast<std::uint32_t>(value), count, out);
  }
  return out + count;
}

// Drops Step trailing zeros from the digits when they have them and they lie after the point.
template <int Step>
void DropZeros(std::uint64_t* digits, int* kept, int wholeDigits) {
  constexpr std::uint64_t Power = Pow10[Step];
  if (*kept - Step >= wholeDigits && *digits % Power == 0) {
    *digits /= Power;
    *kept -= Step;
  }
}

// "%.17g" of a positive value in [FastLow, FastHigh): 17 significant digits in the fixed form, trailing zeros of the
// fraction dropped, and the point with them when nothing is left after it.
char* WriteFixedSeventeen(double value, char* out) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  Split(value, &mantissa, &exponent);
  int x = GuessDecimalExponent(value, exponent);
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
  // The fraction's trailing zeros are dropped from the number itself, eight, four, two and one at a time (each a
  // division by a constant), so only the digits that are kept are written: most times have few digits after the
  // point.
  const int wholeDigits = x >= 0 ? x + 1 : 0;
  int kept = Digits;
  DropZeros<8>(&digits, &kept, wholeDigits);
  DropZeros<8>(&digits, &kept, wholeDigits);
  DropZeros<4>(&digits, &kept, wholeDigits);
  DropZeros<2>(&digits, &kept, wholeDigits);
  DropZeros<1>(&digits, &kept, wholeDigits);
  if (x < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int i = -1; i > x; --i) *out++ = '0';
    return WriteDigits(digits, kept, out);
  }
  if (kept == wholeDigits) return WriteDigits(digits, kept, out);
  // All digits one place on, then the whole part moved back in front of the point.
  WriteDigits(digits, kept, out + 1);
  std::memmove(out, out + 1, static_cast<std::size_t>(wholeDigits));
  out[wholeDigits] = '.';
  return out + kept + 1;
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
