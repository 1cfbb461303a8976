#include "cue/Timecode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cue/FieldScanner.h"
#include "cue/TimecodeFormat.h"
#include "tests/testing/CommaLocale.h"

namespace {

struct ParseCase {
  const char* text;
  double fps;
  bool accepted;
  double base;  // when accepted
  int frames;
};

class ParseTimecodeCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTimecodeCases, AcceptsOrRefuses) {
  const ParseCase& c = GetParam();
  ParsedTimecode parsed;
  parsed.total = parsed.base = -99;
  parsed.frames = -99;
  ASSERT_EQ(ParseTimecode(c.text, c.fps, &parsed), c.accepted) << '"' << c.text << '"';
  if (!c.accepted) return;
  EXPECT_EQ(parsed.base, c.base);
  EXPECT_EQ(parsed.frames, c.frames);
  EXPECT_EQ(parsed.total, c.base + c.frames / c.fps);
}

std::string CaseName(const testing::TestParamInfo<ParseCase>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char* p = info.param.text; *p; ++p) {
    const char c = *p;
    name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c)
            : c == ':' ? "c" : c == '.' ? "p" : "_";
  }
  return name;
}

constexpr bool Yes = true;
constexpr bool No = false;

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseTimecodeCases,
    testing::Values(
        // Each form, in the order they are tried.
        ParseCase{"1:02:03F12", 25, Yes, 3723, 12},
        ParseCase{"2:30F5", 25, Yes, 150, 5},
        ParseCase{"4F12", 25, Yes, 4, 12},
        ParseCase{"F10", 25, Yes, 0, 10},
        ParseCase{"0:01:30.5", 25, Yes, 90.5, 0},
        ParseCase{"2:30", 25, Yes, 150, 0},
        ParseCase{"12.5", 25, Yes, 12.5, 0},
        ParseCase{"00:00:01F00", 25, Yes, 1, 0},
        // Limits of the frame forms.
        ParseCase{"24:59:59F24", 25, Yes, 89999, 24},
        ParseCase{"25:00:00F0", 25, No, 0, 0},
        ParseCase{"0:60:00F0", 25, No, 0, 0},
        ParseCase{"0:00:60F0", 25, No, 0, 0},
        ParseCase{"1440:59F24", 25, Yes, 86459, 24},
        ParseCase{"1441:00F0", 25, No, 0, 0},
        ParseCase{"0:60F0", 25, No, 0, 0},
        ParseCase{"86399F24", 25, Yes, 86399, 24},
        ParseCase{"86400F0", 25, No, 0, 0},
        ParseCase{"F24", 25, Yes, 0, 24},
        ParseCase{"F25", 25, No, 0, 0},
        ParseCase{"1F25", 25, No, 0, 0},
        ParseCase{"1F24", 25, Yes, 1, 24},
        ParseCase{"F29", 29.97, Yes, 0, 29},
        ParseCase{"F30", 29.97, No, 0, 0},
        ParseCase{"F49", 50, Yes, 0, 49},
        // Limits of the forms without frames.
        ParseCase{"24:59:59.9", 25, Yes, 89999.9, 0},
        ParseCase{"25:00:00", 25, No, 0, 0},
        ParseCase{"0:60:00", 25, No, 0, 0},
        ParseCase{"0:00:60", 25, No, 0, 0},
        ParseCase{"0:00:59.99", 25, Yes, 59.99, 0},
        ParseCase{"1440:59.5", 25, Yes, 86459.5, 0},
        ParseCase{"1441:00", 25, No, 0, 0},
        ParseCase{"1:60", 25, No, 0, 0},
        ParseCase{"86399.99", 25, Yes, 86399.99, 0},
        ParseCase{"86400", 25, No, 0, 0},
        // A form that reads its fields decides even when its limits fail: 99:99 is not tried as seconds.
        ParseCase{"99:99", 25, No, 0, 0},
        // Only upper-case F separates frames; what follows the last field is ignored.
        ParseCase{"1:30f12", 25, Yes, 90, 0},
        ParseCase{"4f12", 25, Yes, 4, 0},
        ParseCase{"1.5F3", 25, Yes, 1.5, 0},
        ParseCase{"1:2:3F", 25, Yes, 3723, 0},
        ParseCase{"1:2:", 25, Yes, 62, 0},
        ParseCase{"1:", 25, Yes, 1, 0},
        ParseCase{"1F", 25, Yes, 1, 0},
        ParseCase{"5.", 25, Yes, 5, 0},
        ParseCase{".5", 25, Yes, 0.5, 0},
        // Nothing readable.
        ParseCase{"", 25, No, 0, 0},
        ParseCase{".", 25, No, 0, 0},
        ParseCase{":", 25, No, 0, 0},
        ParseCase{"F", 25, No, 0, 0},
        ParseCase{"f10", 25, No, 0, 0},
        ParseCase{":30", 25, No, 0, 0},
        // Integers too large for an int are refused, never wrapped into small ones.
        ParseCase{"4294967301F0", 25, No, 0, 0},
        ParseCase{"F4294967296", 1e12, No, 0, 0},
        ParseCase{"4294967296:0:0", 25, No, 0, 0},
        ParseCase{"0:4294967356", 25, No, 0, 0},
        ParseCase{"99999999999999999999999F0", 25, No, 0, 0},
        // Text no token holds, read as a formatted scan reads it.
        ParseCase{" 1:30", 25, Yes, 90, 0},
        ParseCase{"1: 30", 25, Yes, 90, 0},
        ParseCase{"+5", 25, Yes, 5, 0},
        ParseCase{"-5", 25, No, 0, 0},
        ParseCase{"1:-30", 25, No, 0, 0},
        ParseCase{"F-1", 25, No, 0, 0},
        ParseCase{"1e1", 25, Yes, 10, 0},
        ParseCase{"nan", 25, No, 0, 0},
        ParseCase{"inf", 25, No, 0, 0},
        ParseCase{"1e999", 25, No, 0, 0}),
    CaseName);

TEST(ParseTimecode, FrameTotalsFollowTheRate) {
  ParsedTimecode parsed;
  ASSERT_TRUE(ParseTimecode("1:02:03F12", 25, &parsed));
  EXPECT_DOUBLE_EQ(parsed.total, 3723.48);
  ASSERT_TRUE(ParseTimecode("4F12", 50, &parsed));
  EXPECT_DOUBLE_EQ(parsed.total, 4.24);
  ASSERT_TRUE(ParseTimecode("F10", 25, &parsed));
  EXPECT_DOUBLE_EQ(parsed.total, 0.4);
}

TEST(ParseTimecode, LeavesTheResultAloneWhenRefused) {
  ParsedTimecode parsed{7, 7, 7};
  EXPECT_FALSE(ParseTimecode("25:00:00F0", 25, &parsed));
  EXPECT_EQ(parsed.total, 7);
  EXPECT_EQ(parsed.base, 7);
  EXPECT_EQ(parsed.frames, 7);
}

// Every text of up to five characters from digits, ':', 'F', a point, a space and a lower-case f (the last three
// lead to the scan), every text of six and seven from "0", "9", ':' and 'F' (the longest form needs seven), and long
// runs of digits up to and past 18 characters: the one-pass reading of plain timecodes must give exactly what the
// forms' scan gives, at a whole rate and one that is not.
TEST(ParseTimecode, PlainTimecodesReadInOnePassAgreeWithTheScan) {
  std::vector<std::string> texts = {"999999999999999999", "9999999999999999999", "123456789012345678",
                                    "1:2:3F4:5:6:7:8",    "00000000000000000F1", "86399F24",
                                    "9007199254740993",   "1440:59F29",          "24:59:59F23"};
  // All texts of each length up to `longest` over `alphabet`.
  const auto addAll = [&texts](std::string_view alphabet, int shortest, int longest) {
    std::vector<std::string> level = {""};
    for (int length = 1; length <= longest; ++length) {
      std::vector<std::string> next;
      for (const std::string& text : level) {
        for (const char c : alphabet) next.push_back(text + c);
      }
      if (length >= shortest) texts.insert(texts.end(), next.begin(), next.end());
      level = std::move(next);
    }
  };
  addAll("0129:F.f ", 1, 5);
  addAll("09:F", 6, 7);
  int disagreements = 0;
  for (const double fps : {25.0, 29.97}) {
    for (const std::string& text : texts) {
      ParsedTimecode fast{-7, -7, -7};
      ParsedTimecode scanned{-7, -7, -7};
      const bool fastRead = ParseTimecode(text, fps, &fast);
      const bool scanRead = ParseTimecodeByScan(text, fps, &scanned);
      const bool same = fastRead == scanRead && fast.total == scanned.total && fast.base == scanned.base &&
                        fast.frames == scanned.frames;
      if (!same && ++disagreements <= 10) ADD_FAILURE() << '"' << text << "\" at " << fps << " fps";
    }
  }
  EXPECT_EQ(disagreements, 0);
  EXPECT_GT(texts.size(), 75000u);
}

struct PositionCase {
  const char* text;
  double movieDuration;
  bool accepted;
  double seconds;
};

class TypedMoviePosition : public testing::TestWithParam<PositionCase> {};

TEST_P(TypedMoviePosition, AcceptsOrRefuses) {
  const PositionCase& c = GetParam();
  double seconds = -99;
  ASSERT_EQ(ParseTypedMoviePosition(c.text, c.movieDuration, &seconds), c.accepted) << '"' << c.text << '"';
  EXPECT_EQ(seconds, c.accepted ? c.seconds : -99);
}

constexpr double LongMovie = 100000;

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedMoviePosition,
    testing::Values(PositionCase{"0:45", 60, Yes, 45},
                    PositionCase{"1:30", 60, No, 0},
                    PositionCase{"45", 60, Yes, 45},
                    PositionCase{"60", 60, Yes, 60},
                    PositionCase{"0", 60, Yes, 0},
                    PositionCase{"60.01", 60, No, 0},
                    PositionCase{"0:0:30.5", 60, Yes, 30.5},
                    PositionCase{"24:59:59", LongMovie, Yes, 89999},
                    PositionCase{"25:0:0", LongMovie, No, 0},
                    PositionCase{"0:60:0", LongMovie, No, 0},
                    PositionCase{"0:0:60", LongMovie, No, 0},
                    PositionCase{"1439:59.5", LongMovie, Yes, 86399.5},
                    PositionCase{"1440:00", LongMovie, No, 0},
                    PositionCase{"86399.9", LongMovie, Yes, 86399.9},
                    PositionCase{"86400", LongMovie, No, 0},
                    PositionCase{"-1:0:0", LongMovie, No, 0},
                    PositionCase{"-5", LongMovie, No, 0},
                    PositionCase{"4294967296:0:0", LongMovie, No, 0},
                    PositionCase{"1:30f12", LongMovie, Yes, 90},
                    PositionCase{"abc", 60, No, 0},
                    PositionCase{"", 60, No, 0},
                    PositionCase{"nan", 60, No, 0},
                    PositionCase{"10", -1, No, 0}));

// Under a locale that writes decimal commas (as the Qt application sets it from the environment) times are read
// with their point, and what the movie time box shows reads back as the same time: leaving the box without an edit
// must not move the movie.
TEST(TypedMoviePosition, ReadsThePointAndItsOwnTextInACommaLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.Active()) << CommaLocale::Missing;
  double seconds = 0;
  ASSERT_TRUE(ParseTypedMoviePosition("0:45.5", 60, &seconds));
  EXPECT_EQ(seconds, 45.5);
  ParsedTimecode parsed;
  ASSERT_TRUE(ParseTimecode("1:30.5", 25, &parsed));
  EXPECT_EQ(parsed.total, 90.5);
  for (const double shown : {45.5, 0.1, 59.9, 3599.9, 3725.5}) {
    char text[64] = "";
    ASSERT_TRUE(FormatTimecode(shown, text, sizeof text, nullptr));
    ASSERT_TRUE(ParseTypedMoviePosition(text, LongMovie, &seconds)) << text;
    EXPECT_EQ(seconds, shown) << text;
  }
}

// The scanner itself, where it differs from a naive reading.

TEST(FieldScanner, HoldsIntegersBeyondLongLongAtTheEndOfTheRange) {
  constexpr long long Max = std::numeric_limits<long long>::max();
  constexpr long long Min = std::numeric_limits<long long>::min();
  const struct {
    const char* text;
    long long value;
  } cases[] = {
      {"99999999999999999999999", Max},
      {"-99999999999999999999999", Min},
      {"-9223372036854775808", Min},
      {"9223372036854775807", Max},
      {"9223372036854775808", Max},
      {"-9223372036854775807", -Max},
      {"-9223372036854775809", Min},
      {"999999999999999999", 999999999999999999},     // eighteen digits
      {"1234567890123456789", 1234567890123456789},   // nineteen
      {"+0000000000000000000000012", 12},             // leading zeros count for nothing
      {"-0000000000000000000000000", 0},
  };
  for (const auto& c : cases) {
    long long value = 0;
    const std::string text = std::string(c.text) + "F";
    FieldScanner in(text);
    ASSERT_TRUE(in.Int(&value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_TRUE(in.Literal('F')) << c.text << ": every digit is taken";
  }
}

TEST(FieldScanner, FailedFieldLeavesThePositionForTheNext) {
  long long value = 0;
  double real = 0;
  FieldScanner in("x12");
  EXPECT_FALSE(in.Int(&value));
  EXPECT_FALSE(in.Real(&real));
  EXPECT_TRUE(in.Literal('x'));
  ASSERT_TRUE(in.Int(&value));
  EXPECT_EQ(value, 12);
}

TEST(FieldScanner, ReadsRealsWithoutTheLocale) {
  double value = 0;
  FieldScanner in("\t-2.5e1rest");
  ASSERT_TRUE(in.Real(&value));
  EXPECT_EQ(value, -25);
  EXPECT_TRUE(in.Literal('r'));
  FieldScanner twoSigns("--5");
  EXPECT_FALSE(twoSigns.Real(&value));
  FieldScanner huge("1e999");
  ASSERT_TRUE(huge.Real(&value));
  EXPECT_TRUE(std::isinf(value));
  FieldScanner tiny("1e-999");
  ASSERT_TRUE(tiny.Real(&value));
  EXPECT_EQ(value, 0);
}

}  // namespace
