// Conversions between seconds, frame rates and volume levels and the
// pipeline's units: truncation toward zero everywhere, and no undefined
// result for values that have no integer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "movie/MediaUnits.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The largest time in 100-ns units. Cut to whole milliseconds, as the windowed player does, it is
// 9223372036854770000 instead of 9223372036854775807.
constexpr LONGLONG kMaxTime = std::numeric_limits<LONGLONG>::max();

// One position in seconds and the time each player must make of it, in 100-ns units. The
// windowless value keeps single units; the windowed one is cut to whole milliseconds, so it is a
// multiple of 10,000.
struct SeekCase {
  const char* name;
  double seconds;
  REFERENCE_TIME windowless;
  REFERENCE_TIME windowed;
};
// gtest finds PrintTo by the argument's type and prints the case name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }


class SecondsToPipelineTime : public testing::TestWithParam<SeekCase> {};

TEST_P(SecondsToPipelineTime, TruncatesAsEachPlayerDoes) {
  EXPECT_EQ(GetParam().windowless, WindowlessTimeFromSeconds(GetParam().seconds));
  EXPECT_EQ(GetParam().windowed, WindowedTimeFromSeconds(GetParam().seconds));
}

// 1.0009765625 s is 10,009,765.625 units, cut to 10,009,765; in milliseconds it is 1000.98, cut to
// 1000 and so 10,000,000 units. -0.0015 s is -1.5 ms and becomes -1 ms, where rounding down would
// give -2. NaN has no nearest integer and gives 0, while infinities and values past the range stop
// at the largest time of their sign.
INSTANTIATE_TEST_SUITE_P(
    Positions, SecondsToPipelineTime,
    testing::Values(SeekCase{"Zero", 0.0, 0, 0},
                    SeekCase{"OneAndA1024th", 1.0009765625, 10'009'765, 10'000'000},
                    SeekCase{"TwoSeconds", 2.0, 20'000'000, 20'000'000},
                    SeekCase{"BelowAMillisecond", 0.0009, 9'000, 0},
                    SeekCase{"NegativeGoesTowardZero", -0.0015, -15'000, -10'000},
                    SeekCase{"NaN", kNaN, 0, 0},
                    SeekCase{"Infinity", kInfinity, kMaxTime, kMaxTime / 10'000 * 10'000},
                    SeekCase{"MinusInfinity", -kInfinity, std::numeric_limits<LONGLONG>::min(),
                             -(kMaxTime / 10'000 * 10'000)},
                    SeekCase{"PastTheRange", 1e300, kMaxTime, kMaxTime / 10'000 * 10'000}),
    [](const testing::TestParamInfo<SeekCase>& info) { return info.param.name; });

// One time in 100-ns units and the seconds expected from it, once cut to whole milliseconds and
// once at full resolution.
struct TimeCase {
  const char* name;
  REFERENCE_TIME time;
  double milliseconds;  // positions and the windowless duration
  double exact;         // the windowed duration
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }


class PipelineTimeToSeconds : public testing::TestWithParam<TimeCase> {};

// EXPECT_DOUBLE_EQ allows a few units in the last place, as most of these decimals have no exact
// binary form.
TEST_P(PipelineTimeToSeconds, KeepsMillisecondsOrFullResolution) {
  EXPECT_DOUBLE_EQ(GetParam().milliseconds, SecondsFromTime(GetParam().time));
  EXPECT_DOUBLE_EQ(GetParam().exact, ExactSecondsFromTime(GetParam().time));
}

// 12,349,999 units are 1234.9999 ms: the first conversion drops the fraction and gives 1.234 s,
// the second keeps it. The negative twin gives -1.234, not -1.235, because the cut goes toward
// zero.
INSTANTIATE_TEST_SUITE_P(Times, PipelineTimeToSeconds,
                         testing::Values(TimeCase{"JustBelow1235ms", 12'349'999, 1.234, 1.2349999},
                                         TimeCase{"Zero", 0, 0.0, 0.0},
                                         TimeCase{"BelowAMillisecond", 9'999, 0.0, 0.0009999},
                                         TimeCase{"MovieWithAac", 100'232'000, 10.023, 10.0232},
                                         TimeCase{"Negative", -12'349'999, -1.234, -1.2349999}),
                         [](const testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

// The same frame duration twice, in 100-ns units and in seconds, with the rate expected from each.
// The two rates differ wherever the duration is no whole number of milliseconds.
struct RateCase {
  const char* name;
  REFERENCE_TIME avgTimePerFrame;  // as the windowless player reads it
  double windowless;
  double seconds;  // as the windowed player reads it
  double windowed;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }


class FrameDurationToRate : public testing::TestWithParam<RateCase> {};

TEST_P(FrameDurationToRate, GivesTheRateOrZero) {
  // The table gives rates to three decimals, so the tolerance is half of the last one.
  EXPECT_NEAR(GetParam().windowless, FrameRateFromAvgTimePerFrame(GetParam().avgTimePerFrame), 0.0005);
  EXPECT_NEAR(GetParam().windowed, FrameRateFromDuration(GetParam().seconds), 0.0005);
}

// Film lasts 41.7083 ms a frame: cut to 41 ms that is 24.390 fps, uncut 23.976. Durations from 1
// ms to 1 s give a rate, both ends included, and those outside give 0. Half a millisecond would be
// cut to 0 ms on the windowless side, so the zero result also stands in for a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameDurationToRate,
    testing::Values(RateCase{"Pal", 400'000, 25.0, 0.04, 25.0},
                    RateCase{"Ntsc", 333'667, 30.303, 0.0333667, 29.970},
                    RateCase{"Film", 417'083, 24.390, 0.0417083, 23.976},
                    RateCase{"TwoSeconds", 20'000'000, 0.0, 2.0, 0.0},
                    RateCase{"HalfAMillisecond", 5'000, 0.0, 0.0005, 0.0},
                    RateCase{"OneSecondIsStillARate", 10'000'000, 1.0, 1.0, 1.0},
                    RateCase{"OneMillisecond", 10'000, 1000.0, 0.001, 1000.0},
                    RateCase{"Zero", 0, 0.0, 0.0, 0.0},
                    RateCase{"Negative", -400'000, 0.0, -0.04, 0.0}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

// NaN fails every ordered comparison, so a range check alone can let it through; it gets a case of
// its own.
TEST(FrameRateFromDuration, IsZeroForNaNAndInfinity) {
  EXPECT_EQ(0.0, FrameRateFromDuration(kNaN));
  EXPECT_EQ(0.0, FrameRateFromDuration(kInfinity));
}

// Tighter than the table's tolerance: 333,667 units are cut to 33 ms, and the rate has to be the
// quotient of exactly that.
TEST(FrameRateFromAvgTimePerFrame, CutsTheFrameDurationToWholeMillisecondsFirst) {
  EXPECT_DOUBLE_EQ(1.0 / 0.033, FrameRateFromAvgTimePerFrame(333'667));
}

// A level from 0 to 10000 and its attenuation in hundredths of a decibel, from -10000 for silence
// to 0 for full volume.
struct VolumeCase {
  int level;
  long attenuation;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.level; }


class VolumeLevelToAttenuation : public testing::TestWithParam<VolumeCase> {};

// The expected values follow 1000 times the fourth root of the level, less 10000. Level 625 has
// the root 5 and gives -5000. Level 5000 gives 8408.96, which is cut to 8408 before the
// subtraction, hence -1592; cutting after it would give -1591.
TEST_P(VolumeLevelToAttenuation, TakesTheFourthRootAndTruncates) {
  EXPECT_EQ(GetParam().attenuation, AttenuationFromLevel(GetParam().level));
}

INSTANTIATE_TEST_SUITE_P(Levels, VolumeLevelToAttenuation,
                         testing::Values(VolumeCase{10000, 0}, VolumeCase{5000, -1592}, VolumeCase{2500, -2929},
                                         VolumeCase{625, -5000}, VolumeCase{100, -6838}, VolumeCase{1, -9000},
                                         VolumeCase{0, -10000},
                                         // Outside 0..10000: the nearest end.
                                         VolumeCase{-1, -10000}, VolumeCase{-2147483647 - 1, -10000},
                                         VolumeCase{10001, 0}, VolumeCase{2147483647, 0}),
                         [](const testing::TestParamInfo<VolumeCase>& info) {
                           const int level = info.param.level;
                           // Test names must be unique and may not hold a minus sign, so -1
                           // becomes Minus1, apart from 1. Negating the lowest int directly would
                           // overflow: -2147483648 plus 1 is negated to 2147483647, and the last 1
                           // is added in 64 bits.
                           return (level < 0 ? "Minus" : "") + std::to_string(level < 0 ? -(level + 1) + 1LL : level);
                         });

}  // namespace

struct FractionCase {
  const char* name;
  int numerator;
  int denominator;
  double rate;
};

void PrintTo(const FractionCase& c, std::ostream* os) { *os << c.name; }

class FrameRateFraction : public testing::TestWithParam<FractionCase> {};

// The stream's own fraction, exactly: no detour through a cut frame duration.
TEST_P(FrameRateFraction, GivesTheExactRateOrZero) {
  // Compared exactly, since the expected values are the same double division of the two integers.
  EXPECT_EQ(GetParam().rate, FrameRateFromFraction(GetParam().numerator, GetParam().denominator));
}

// Rates from 1 to 1000 are kept, both ends included: 1/2 and 1001/1 fall just outside and give 0.
// So do a zero numerator, a negative one and a zero denominator, which must not reach the division
// as a rate.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameRateFraction,
    testing::Values(FractionCase{"Pal", 25, 1, 25.0}, FractionCase{"Ntsc", 30000, 1001, 30000.0 / 1001},
                    FractionCase{"Film", 24000, 1001, 24000.0 / 1001},
                    FractionCase{"NtscDouble", 60000, 1001, 60000.0 / 1001},
                    FractionCase{"OneFrameEverySecond", 1, 1, 1.0}, FractionCase{"Thousand", 1000, 1, 1000.0},
                    FractionCase{"OneFrameInTwoSeconds", 1, 2, 0.0}, FractionCase{"PastAThousand", 1001, 1, 0.0},
                    FractionCase{"VariableRate", 0, 1, 0.0}, FractionCase{"ZeroDenominator", 25, 0, 0.0},
                    FractionCase{"Negative", -25, 1, 0.0}),
    [](const testing::TestParamInfo<FractionCase>& info) { return info.param.name; });
