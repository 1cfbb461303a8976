#include "platform/text/TextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fixed-pitch font: every character half as wide as the size, lines a
// quarter higher than it. Characters are counted as UTF-8 code points.
TextMeasure FixedPitch() {
  TextMeasure measure;
  measure.width = [](std::string_view line, int size) {
    double characters = 0;
    for (char c : line) {
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) characters += 1;
    }
    return characters * size / 2.0;
  };
  measure.lineHeight = [](int size) { return size * 1.25; };
  return measure;
}

struct FitCase {
  const char* name;
  std::string text;
  double width;
  double height;
  int expected;
};

class FitTextSizeTable : public testing::TestWithParam<FitCase> {};

TEST_P(FitTextSizeTable, ChoosesTheLargestSizeThatFits) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitTextSize(c.text, c.width, c.height, FixedPitch(), 8, 300), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTextSizeTable,
    testing::Values(
        // Nothing to show: any size fits, the largest is taken.
        FitCase{"EmptyCue", "", 400, 300, 300},
        FitCase{"BlankCue", "  \t ", 400, 300, 300},
        // One word: its width limits it (5 x 160 / 2 = 400).
        FitCase{"OneWord", "Hello", 400, 300, 160},
        // Two words on two lines: 2 x 120 x 1.25 = 300 high; on one line only 72.
        FitCase{"WrapsAtWords", "Hello world", 400, 300, 120},
        // The text's own line break counts as a line: 2 lines of 1.25 x 120.
        FitCase{"KeepsLineBreaks", "A\nB", 400, 300, 120},
        FitCase{"KeepsCrLfLineBreaks", "A\r\nB", 400, 300, 120},
        // An empty last line (a cue ending in a line end) takes its room too.
        FitCase{"TrailingLineEnd", "A\r\n", 400, 300, 120},
        // A single very long word is never cut to make a size fit: 34 x 23 / 2 = 391.
        FitCase{"LongWord", "Supercalifragilisticexpialidocious", 400, 300, 23},
        // One that does not fit even at the smallest size gets the smallest.
        FitCase{"WordWiderThanAnySize", std::string(200, 'x'), 400, 300, 8},
        // A narrow, tall box: the words' width decides (4 x 50 / 2 = 100).
        FitCase{"NarrowBox", "aaaa bbbb cccc", 100, 1000, 50},
        // Many lines in a flat box: the height decides (4 lines: 4 x 1.25 x 30 = 150).
        FitCase{"FlatBox", "one\ntwo\nsix\nten", 2000, 150, 30},
        // Umlauts count as one character each.
        FitCase{"Utf8Characters", "Gr\xC3\xBC\xC3\x9F" "e", 400, 300, 160}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FitCommonSize, OneSizeForTheWholeScriptIsTheLargestTheLongestCueAllows) {
  const std::vector<std::string> script = {"Hello", "Hello world", "", "Hi"};
  EXPECT_EQ(FitCommonSize(script, 400, 300, FixedPitch(), 8, 300), 120);
}

TEST(FitCommonSize, AnEmptyScriptTakesTheLargestSize) {
  EXPECT_EQ(FitCommonSize({}, 400, 300, FixedPitch(), 8, 300), 300);
}

TEST(WrapText, JoinsWordsWithOneSpaceAndBreaksBetweenThem) {
  const WrappedText wrapped = WrapText("one  two\tthree four", 10, 50, FixedPitch());  // 10 characters a line
  EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"one two", "three four"}));
  EXPECT_FALSE(wrapped.cutWords);
}

TEST(WrapText, CutsAWordWiderThanTheBoxAtWholeCharacters) {
  // Three characters a line; the two-byte umlauts stay whole.
  const WrappedText wrapped = WrapText("\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", 10, 15, FixedPitch());
  EXPECT_TRUE(wrapped.cutWords);
  EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"\xC3\xBC\xC3\xBC\xC3\xBC", "\xC3\xBC"}));
}

TEST(TextFits, IsFalseWhenAWordWouldHaveToBeCut) {
  EXPECT_FALSE(TextFits("abcdef", 10, 20, 1000, FixedPitch()));
  EXPECT_TRUE(TextFits("abcd", 10, 20, 1000, FixedPitch()));
}

}  // namespace
