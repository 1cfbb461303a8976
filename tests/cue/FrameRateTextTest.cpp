/*
 * Checks the text FormatFrameRate writes for usual, nonsensical and cut-off output, mostly through
 * Text, which lends it a 32-byte buffer.
 */
#include "cue/FrameRateText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace {

std::string Text(double fps) {
  char out[32];
  FormatFrameRate(fps, out, sizeof out);
  return out;
}

TEST(FormatFrameRate, ShowsTheRateToTheThousandthWithoutTrailingZeros) {
  // 30000/1001 is 29.97003, which rounds to 29.970 and loses its last zero; 29.9996 carries to
  // 30.000 and keeps one decimal.
  const struct {
    double fps;
    const char* text;
  } cases[] = {
      {25.0, "25.0"},           {24.0, "24.0"},          {30000.0 / 1001, "29.97"}, {24000.0 / 1001, "23.976"},
      {60000.0 / 1001, "59.94"}, {1.0 / 0.033, "30.303"}, {12.5, "12.5"},           {0.0, "0.0"},
      {29.9996, "30.0"},        {1000.0, "1000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, Text(c.fps)) << c.fps;
}

TEST(FormatFrameRate, NonsenseReadsAsZero) {
  EXPECT_EQ("0.0", Text(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ("0.0", Text(std::numeric_limits<double>::infinity()));
  EXPECT_EQ("0.0", Text(-25.0));
}

TEST(FormatFrameRate, CutsToTheBufferAndKeepsTheDotInAnyLocale) {
  // Four bytes leave room for three characters and the terminator.
  char small[4];
  FormatFrameRate(23.976, small, sizeof small);
  EXPECT_STREQ("23.", small);
  // A locale with a decimal comma, when the machine has one.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ("29.97", Text(30000.0 / 1001));
    // setlocale changes the whole process, so later tests need this reset.
    std::setlocale(LC_NUMERIC, "C");
  }
}

}  // namespace
