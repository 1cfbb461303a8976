#include "cue/TimecodeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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
                    FormatCase{"SecondsRoundWithoutCarrying", 59.96, nullptr, "00:00:60.0 "},
                    FormatCase{"WholeDay", 86400, nullptr, "24:00:00.0 "},
                    FormatCase{"AboveADayWritesNothing", 86400.01, nullptr, nullptr},
                    FormatCase{"NaNWritesNothing", std::nan(""), nullptr, nullptr},
                    FormatCase{"InfinityWritesNothing", Inf, nullptr, nullptr},
                    FormatCase{"MinusInfinityWritesNothing", -Inf, nullptr, nullptr},
                    FormatCase{"HugeNegativeWritesNothing", -1e300, nullptr, nullptr}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(FormatTimecode, StaysWithinASmallBuffer) {
  char buf[6] = "xxxxx";
  EXPECT_TRUE(FormatTimecode(75.3, buf, sizeof buf, "S:"));
  EXPECT_STREQ(buf, "S:00:");
}

}  // namespace
