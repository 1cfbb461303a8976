#include "cue/NumberText.h"

#include <charconv>

std::string FixedDecimal(double value, int decimals) {
  // Room for the largest double written out in full (309 digits) with its sign, point and decimals.
  char text[400];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) return std::string();
  return std::string(text, written.ptr);
}

std::string ExactDecimal(double value) {
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
  return std::string(text, written.ptr);
}
