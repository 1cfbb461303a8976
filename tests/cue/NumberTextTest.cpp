// "%.17g" written without the C library: every number comes out as printf writes it.
#include "cue/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Printed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string Written(double value) {
  char text[ExactDecimalMaxLength + 8];
  char* const end = WriteExactDecimal(value, text);
  EXPECT_LE(static_cast<std::size_t>(end - text), ExactDecimalMaxLength) << Printed(value);
  return std::string(text, end);
}

// Compares a list of values and names the first few that differ.
void ExpectAsPrinted(const std::vector<double>& values) {
  int mismatches = 0;
  for (const double value : values) {
    const std::string written = Written(value);
    const std::string printed = Printed(value);
    if (written != printed && ++mismatches <= 10) {
      ADD_FAILURE() << std::hexfloat << value << ": " << written << " not " << printed;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(WriteExactDecimal, SpecialValuesAndTheEdgesOfTheDirectRange) {
  std::vector<double> values = {0.0, -0.0, 1, -1, 0.1, 0.3, 4.48, 1e-4, 1e16, 1e17, 1e22, DBL_MAX, DBL_MIN, 5e-324,
                                -5e-324, Inf, -Inf, std::nan(""), 86400, 80000.16, 123456789012345678.0};
  // Each power of ten from 1e-8 to 1e18 and the doubles around it: where the leading digit's place changes.
  for (int exponent = -8; exponent <= 18; ++exponent) {
    const double power = std::pow(10.0, exponent);
    double below = power;
    double above = power;
    for (int step = 0; step < 4; ++step) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, Inf);
      values.insert(values.end(), {below, above, -below, -above});
    }
    values.push_back(power);
    // Values that round up to the power at seventeen digits.
    values.push_back(power * (1 - 4e-17));
  }
  ExpectAsPrinted(values);
}

// Exact ties at the eighteenth digit go to the even digit: 1 + 2^-17 is 1.00000762939453125.
TEST(WriteExactDecimal, TiesGoToTheEvenDigit) {
  std::vector<double> values;
  for (int bits = 1; bits <= 52; ++bits) {
    for (const double whole : {1.0, 3.0, 7.0, 1000.0, 86399.0}) {
      values.push_back(whole + std::ldexp(1.0, -bits));
      values.push_back(whole + 3 * std::ldexp(1.0, -bits));
    }
  }
  ExpectAsPrinted(values);
}

// What a cue script's times are made of (frames at common rates, sums of them) and random doubles of every size.
TEST(WriteExactDecimal, TimesAndRandomValues) {
  std::vector<double> values;
  for (const double fps : {25.0, 24.0, 30.0, 29.97, 23.976, 50.0, 59.94}) {
    for (int frames = 0; frames < 20000; frames += 7) values.push_back(frames / fps + frames * 0.04);
  }
  std::mt19937_64 random(17);
  for (int i = 0; i < 100000; ++i) values.push_back(static_cast<double>(random() % 8640000000ULL) / 100000);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
    if (!std::isnan(value)) values.push_back(value);
  }
  for (int i = 0; i < 100000; ++i) {
    // Uniform in the exponent: from 1e-6 to 1e18.
    const double exponent = -6 + static_cast<double>(random() % 24000000) / 1000000;
    values.push_back(std::pow(10.0, exponent));
  }
  ExpectAsPrinted(values);
}

TEST(ExactDecimal, IsTheWrittenText) {
  EXPECT_EQ(ExactDecimal(4.48), "4.4800000000000004");
  EXPECT_EQ(ExactDecimal(0.0001), "0.0001");
  EXPECT_EQ(ExactDecimal(1e-5), "1.0000000000000001e-05");
  EXPECT_EQ(ExactDecimal(-2), "-2");
}

}  // namespace
