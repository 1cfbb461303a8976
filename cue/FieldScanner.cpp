#include "cue/FieldScanner.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

bool IsScanSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

const char* SkipScanSpace(const char* p, const char* end) {
  while (p < end && IsScanSpace(*p)) ++p;
  return p;
}

// The value of a decimal number whose magnitude a double cannot hold: infinity when its decimal exponent is positive
// (too large), zero otherwise (too small). Only the position of the first significant digit and the written
// exponent decide which.
double OutOfRangeMagnitude(const char* p, const char* end) {
  long long exponent = 0;
  bool seenPoint = false;
  bool seenSignificant = false;
  for (; p < end && (IsDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      seenPoint = true;
    } else if (!seenSignificant && *p == '0') {
      if (seenPoint) --exponent;
    } else if (!seenSignificant) {
      seenSignificant = true;
      if (seenPoint) --exponent;
    } else if (!seenPoint) {
      ++exponent;
    }
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    long long written = 0;
    for (; p < end && IsDigit(*p); ++p) {
      if (written < LLONG_MAX / 20) written = written * 10 + (*p - '0');
    }
    exponent += negative ? -written : written;
  }
  return exponent > 0 ? HUGE_VAL : 0.0;
}

}  // namespace

FieldScanner::FieldScanner(const char* text) : at_(text), end_(text + std::strlen(text)) {}

bool FieldScanner::Int(long long* value) {
  const char* p = SkipScanSpace(at_, end_);
  bool negative = false;
  if (p < end_ && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p >= end_ || !IsDigit(*p)) return false;
  // Eighteen digits always fit; only a longer number needs the test for the end of the range, where it is held.
  constexpr int SafeDigits = 18;
  const char* const safeEnd = end_ - p > SafeDigits ? p + SafeDigits : end_;
  unsigned long long magnitude = 0;
  for (; p < safeEnd && IsDigit(*p); ++p) magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
  const unsigned long long limit = negative ? 1ull << 63 : LLONG_MAX;  // LLONG_MIN's magnitude when negative
  for (; p < end_ && IsDigit(*p); ++p) {
    const auto digit = static_cast<unsigned>(*p - '0');
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  if (negative) {
    *value = magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
  } else {
    *value = static_cast<long long>(magnitude);
  }
  at_ = p;
  return true;
}

bool FieldScanner::Real(double* value) {
  const char* p = SkipScanSpace(at_, end_);
  bool negative = false;
  if (p < end_ && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars takes a minus sign of its own; one sign is all a scanned number may have.
  if (p >= end_ || *p == '+' || *p == '-') return false;
  double magnitude = 0;
  const std::from_chars_result result = std::from_chars(p, end_, magnitude, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return false;
  if (result.ec == std::errc::result_out_of_range) magnitude = OutOfRangeMagnitude(p, result.ptr);
  *value = negative ? -magnitude : magnitude;
  at_ = result.ptr;
  return true;
}

bool FieldScanner::Literal(char expected) {
  if (at_ >= end_ || *at_ != expected) return false;
  ++at_;
  return true;
}
