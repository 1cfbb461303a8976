#include "cue/TimecodeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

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
