#include "cue/TimecodeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/testing/CommaLocale.h"

namespace {

struct FormatCase {
  const char* name;
  double seconds;
  const char* prefix;
  const char* text;  // null: nothing is written
};

class FormatTimecodeCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTimecodeCases, WritesThisText) {
  const FormatCase& c = GetParam();
  char buf[64] = "untouched";
  EXPECT_EQ(FormatTimecode(c.seconds, buf, sizeof buf, c.prefix), c.text != nullptr);
  EXPECT_STREQ(buf, c.text != nullptr ? c.text : "untouched");
}

constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTimecodeCases,
    testing::Values(FormatCase{"Zero", 0, nullptr, "00:00:00.0 "},
                    FormatCase{"MinutesAndSeconds", 75.3, nullptr, "00:01:15.3 "},
                    FormatCase{"WithPrefix", 75.3, "S:", "S:00:01:15.3 "},
                    FormatCase{"HoursMinutesSeconds", 3725.5, "D:", "D:01:02:05.5 "},
                    // The whole time is rounded before it is split, so the seconds never read 60.0.
                    FormatCase{"RoundsUpToAMinute", 59.96, nullptr, "00:01:00.0 "},
                    FormatCase{"RoundsUpToTheNextMinute", 119.96, nullptr, "00:02:00.0 "},
                    FormatCase{"RoundsUpToAnHour", 3599.96, "S:", "S:01:00:00.0 "},
                    FormatCase{"StaysBelowAMinute", 59.94, nullptr, "00:00:59.9 "},
                    FormatCase{"RoundsUpToADay", 86399.96, nullptr, "24:00:00.0 "},
                    FormatCase{"BelowZeroLeadsWithAMinus", -75.3, nullptr, "-00:01:15.3 "},
                    FormatCase{"RoundingToZeroHasNoMinus", -0.04, nullptr, "00:00:00.0 "},
                    FormatCase{"WholeDay", 86400, nullptr, "24:00:00.0 "},
                    FormatCase{"AboveADayWritesNothing", 86400.01, nullptr, nullptr},
                    FormatCase{"NaNWritesNothing", std::nan(""), nullptr, nullptr},
                    FormatCase{"InfinityWritesNothing", Inf, nullptr, nullptr},
                    FormatCase{"MinusInfinityWritesNothing", -Inf, nullptr, nullptr},
                    FormatCase{"HugeNegativeWritesNothing", -1e300, nullptr, nullptr}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Exact halves of a tenth round as printing the number with one decimal rounds it: 0.25 is exactly a quarter and
// goes to the even tenth, 0.35 is a little below its written value and goes down, 0.45 a little above and goes up.
TEST(FormatTimecode, RoundsAsPrintingTheWholeTimeWithOneDecimal) {
  for (const double seconds : {0.05, 0.15, 0.25, 0.35, 0.45, 59.95, 119.85, 3599.95, 4.48, 1234.55}) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f", seconds);
    char buf[64] = "";
    ASSERT_TRUE(FormatTimecode(seconds, buf, sizeof buf, nullptr));
    const int tenths = static_cast<int>(std::lround(std::strtod(expected, nullptr) * 10));
    char split[32];
    std::snprintf(split, sizeof split, "%02d:%02d:%02d.%d ", tenths / 36000, tenths % 36000 / 600, tenths % 600 / 10,
                  tenths % 10);
    EXPECT_STREQ(buf, split) << seconds << " printed as " << expected;
  }
}

// What printing the time with one decimal gives, split into hours, minutes and seconds: the text the status line has
// always shown, made the slow way.
std::string PrintedTimecode(double seconds) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.1f", seconds);
  const long long signedTenths = std::llround(std::strtod(printed, nullptr) * 10);
  const long long tenths = std::llabs(signedTenths);
  char split[64];
  std::snprintf(split, sizeof split, "%s%02lld:%02lld:%02lld.%lld ", signedTenths < 0 ? "-" : "", tenths / 36000,
                tenths % 36000 / 600, tenths % 600 / 10, tenths % 10);
  return split;
}

// Every twentieth of a second (where a tenth is rounded up or down) with its two neighbouring doubles, over the
// first hour and the last minutes of the day, exact halves and quarters, and random times: the text is the printed
// one to the last character, ties and all.
TEST(FormatTimecode, WritesWhatPrintingWritesAcrossTheDay) {
  std::vector<double> times;
  for (const auto& [from, to] : {std::pair{-100, 3700}, std::pair{86000, 86400}}) {
    for (long long twentieths = from * 20; twentieths <= to * 20; ++twentieths) {
      const double t = static_cast<double>(twentieths) / 20;
      times.insert(times.end(), {t, std::nextafter(t, -Inf), std::nextafter(t, Inf)});
    }
  }
  for (int seconds = 0; seconds <= 86400; seconds += 997) {
    for (const double fraction : {0.25, 0.75, 0.125, 0.375, 0.0625}) times.push_back(seconds + fraction);
  }
  std::mt19937_64 random(14);
  for (int i = 0; i < 100000; ++i) times.push_back(static_cast<double>(random() % 864000000) / 10000);
  times.insert(times.end(), {1e-300, 5e-324, -5e-324, 0.049999999999999996, 0.05, -0.05, 86399.95, 86400});
  int mismatches = 0;
  for (const double t : times) {
    if (!(t >= -86400 && t <= 86400)) continue;
    char buf[64] = "";
    ASSERT_TRUE(FormatTimecode(t, buf, sizeof buf, nullptr)) << t;
    const std::string expected = PrintedTimecode(t);
    if (buf != expected && ++mismatches <= 10) ADD_FAILURE() << std::hexfloat << t << ": " << buf << " not " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

// The Qt application takes the C library's locale from the environment; the timecodes keep their point.
TEST(FormatTimecode, WritesAPointInACommaLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.Active()) << CommaLocale::Missing;
  char buf[64] = "";
  ASSERT_TRUE(FormatTimecode(75.3, buf, sizeof buf, "S:"));
  EXPECT_STREQ(buf, "S:00:01:15.3 ");
  ASSERT_TRUE(FormatTimecode(3599.96, buf, sizeof buf, nullptr));
  EXPECT_STREQ(buf, "01:00:00.0 ");
}

TEST(FormatTimecode, StaysWithinASmallBuffer) {
  char buf[6] = "xxxxx";
  EXPECT_TRUE(FormatTimecode(75.3, buf, sizeof buf, "S:"));
  EXPECT_STREQ(buf, "S:00:");
}

}  // namespace
