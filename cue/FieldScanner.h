// Reads the fields of a formatted scan from the front of a text.
#pragma once

#include <cstddef>
#include <string_view>

// Mirrors what the C library's scan functions do with the conversions "%d" and "%lf" and with ordinary characters
// of a scan format, without their locale dependence and without their undefined behaviour on overflow:
// - Int ("%d"): skips white space (space, \t \n \v \f \r), takes an optional + or - and then one or more decimal
//   digits. A value beyond the range of long long is held at the nearest end of that range, so a number too large
//   for an int is never wrapped into a small one; callers compare it with their limits.
// - Real ("%lf"): skips white space, takes an optional sign and then a decimal number with an optional fraction and
//   an optional exponent ("12", "12.", ".5", "1e3"), or "inf", "infinity" or "nan" in any case. The decimal point is
//   always '.'. Hexadecimal floating forms are not read (only "0" of "0x1p3" is taken). A magnitude beyond the
//   range of double reads as infinity, one too small to hold as zero.
// - Literal: the next character must be exactly the given one; nothing is skipped before it.
// Each call either reads its field and moves on, or fails and leaves the position where it was. A scan format is
// matched by calling these in the format's order; whatever follows the last field is not looked at.
class FieldScanner {
 public:
  explicit FieldScanner(const char* text);
  // A text that ends at its length rather than at a terminator.
  explicit FieldScanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool Int(long long* value);
  bool Real(double* value);
  bool Literal(char expected);

 private:
  const char* at_;
  const char* end_;
};
