/*
 * Checks with fixed numbers that the run's arithmetic has a defined result for NaN, infinite, zero
 * and negative input, which each helper settles in its own way.
 */
#include "run/RunMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct PermilleCase {
  double part;
  double whole;
  int expected;
};

// 0.0499 of 2.25 is 22.17 permille and gives 22. A whole that is not finite and positive gives 0,
// whereas an infinite part is held to 1000.
TEST(RunMath, PermilleTruncatesAndHoldsToTheBarsRange) {
  const PermilleCase cases[] = {
      {2.5, 10.0, 250},  {0.0499, 2.25, 22}, {10.0, 10.0, 1000}, {12.0, 10.0, 1000},
      {-1.0, 10.0, 0},   {5.0, 0.0, 0},      {5.0, -2.0, 0},     {5.0, Inf, 0},
      {5.0, NaN, 0},     {NaN, 10.0, 0},     {Inf, 10.0, 1000},  {-Inf, 10.0, 0},
  };
  for (const PermilleCase& c : cases) {
    EXPECT_EQ(Permille(c.part, c.whole), c.expected) << c.part << " of " << c.whole;
  }
}

// The inverse direction: 500 permille of 60 is 30.
TEST(RunMath, PermilleOfAnUnusableLengthIsTheStart) {
  EXPECT_DOUBLE_EQ(PermilleOf(500, 60.0), 30.0);
  EXPECT_DOUBLE_EQ(PermilleOf(1000, 90.25), 90.25);
  EXPECT_EQ(PermilleOf(500, 0.0), 0.0);
  EXPECT_EQ(PermilleOf(500, -3.0), 0.0);
  EXPECT_EQ(PermilleOf(500, NaN), 0.0);
  EXPECT_EQ(PermilleOf(500, Inf), 0.0);
}

// The fallback 7 is no other case's result, so it can only come from NaN.
TEST(RunMath, TruncationHoldsToIntAndGivesTheFallbackForNaN) {
  EXPECT_EQ(TruncateToInt(2.999, 7), 2);
  EXPECT_EQ(TruncateToInt(-0.5, 7), 0);
  EXPECT_EQ(TruncateToInt(-2.5, 7), -2);
  EXPECT_EQ(TruncateToInt(1e300, 7), INT_MAX);
  EXPECT_EQ(TruncateToInt(-Inf, 7), INT_MIN);
  EXPECT_EQ(TruncateToInt(NaN, 7), 7);
}

TEST(RunMath, MillisecondsTruncateTowardZeroAndNaNIsUnknown) {
  EXPECT_EQ(MillisecondsOf(1.9999), 1999);
  EXPECT_EQ(MillisecondsOf(2.25), 2250);
  EXPECT_EQ(MillisecondsOf(-1.0), -1000);
  EXPECT_EQ(MillisecondsOf(NaN), -1);
}
}  // namespace
