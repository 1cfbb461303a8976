/*
 * Checks how one segment of a cue script becomes a record. Timing tokens are taken from the front
 * one after another, each setting the start or the duration, until something that is no valid
 * token is met; the rest becomes the text. The table covers that path through AddCue, and the
 * tests after it cover empty segments, NUL bytes, the stored base and frames, and a very long run
 * of tokens. The last test calls the single step, TakeTimingToken, directly.
 */
#include "cue/CueSegment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A time that no token gave reads back as -1, which keeps it apart from a genuine time of 0.
constexpr double Unknown = -1;

struct SegmentCase {
  const char* name;
  std::string segment;
  std::string text;
  double start;
  double duration;
};

class SegmentToCue : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentToCue, TakesTheTokensAndTrimsTheText) {
  CueRecords records;
  AddCue(GetParam().segment, 25, records);
  // Stops the test here on a wrong count, because the lines below index the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(std::string(records[0].text), GetParam().text);
  EXPECT_DOUBLE_EQ(records[0].start, GetParam().start);
  EXPECT_DOUBLE_EQ(records[0].duration, GetParam().duration);
}

// S1F24 at 25 frames per second is 1 + 24/25 = 1.96, while F25 is refused because frames run from
// 0 to 24. A refused token stays in the text and hides later ones: in "S5 S99:99 D3 x" the D3 is
// not taken. Eighteen timecode characters pass before a space, nineteen only when they end the
// segment, twenty not even then. 4294967301 is 2^32 + 5, so a 32-bit wrap would wrongly read it as
// 5.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentToCue,
    testing::Values(
        SegmentCase{"NoTokenLosesLeadingWhitespace", "  \r\n Hello\r\n", "Hello\r\n", Unknown, Unknown},
        SegmentCase{"WhitespaceOnlyStaysWhole", " \t\r\n", " \t\r\n", Unknown, Unknown},
        SegmentCase{"ControlBytesAreWhitespace", "\x01\x1f" "S5 x", "x", 5, Unknown},
        SegmentCase{"StartAndDuration", "S0:05 D0:10 Text\r\n", "Text\r\n", 5, 10},
        SegmentCase{"LowerCaseLetters", "s1:30 d5 Text and more", "Text and more", 90, 5},
        SegmentCase{"TokensWithoutWhitespaceBetween", "S5D10 Text", "Text", 5, 10},
        SegmentCase{"CommaEndsATokenAndIsNoWhitespace", "S5,D10 Text", ",D10 Text", 5, Unknown},
        SegmentCase{"LetterFollowedByAWordIsNoToken", "Scene two", "Scene two", Unknown, Unknown},
        SegmentCase{"DurationWordIsNoToken", "Door opens", "Door opens", Unknown, Unknown},
        SegmentCase{"TokenTakesTheWordAfterIt", "S5 minutes", "minutes", 5, Unknown},
        SegmentCase{"LaterTokenOfTheSameLetterWins", "S5 S7 D1 D2 x", "x", 7, 2},
        SegmentCase{"InvalidTimecodeStaysInTheText", "  S99:99 x", "S99:99 x", Unknown, Unknown},
        SegmentCase{"InvalidTokenStopsTheTokens", "S5 S99:99 D3 x", "S99:99 D3 x", 5, Unknown},
        SegmentCase{"RefusedFrameStaysInTheText", "S1F25 x", "S1F25 x", Unknown, Unknown},
        SegmentCase{"AcceptedFrame", "S1F24 x", "x", 1.96, Unknown},
        SegmentCase{"LowerCaseFIsNoFrameSeparator", "S1:30f12 x", "x", 90, Unknown},
        SegmentCase{"TokenEndingTheSegmentLeavesASpace", "S12", " ", 12, Unknown},
        SegmentCase{"TwoTokensEndingTheSegmentLeaveASpace", "S1 D2", " ", 1, 2},
        SegmentCase{"OnlyWhitespaceAfterATokenIsKept", "S12 \r\n", " \r\n", 12, Unknown},
        SegmentCase{"WhitespaceAfterTheTokensIsDropped", "S1\r\n  D2 \r\n Text", "Text", 1, 2},
        SegmentCase{"LetterAloneIsNoToken", "S", "S", Unknown, Unknown},
        SegmentCase{"LetterBeforeALineEndIsNoToken", "S\r\nx", "S\r\nx", Unknown, Unknown},
        SegmentCase{"EighteenTimecodeCharactersFitTheWindow", "S000000000000000005 x", "x", 5, Unknown},
        SegmentCase{"NineteenTimecodeCharactersDoNot", "S0000000000000000005 x", "S0000000000000000005 x",
                    Unknown, Unknown},
        SegmentCase{"NineteenFitWhenTheyEndTheSegment", "S0000000000000000005", " ", 5, Unknown},
        SegmentCase{"TwentyDoNotEvenAtTheEnd", "S00000000000000000005", "S00000000000000000005", Unknown,
                    Unknown},
        SegmentCase{"WindowCountsFromTheLetterNotTheSegment", "   D000000000000000007\tx", "x", Unknown, 7},
        SegmentCase{"HugeIntegerIsRefusedNotWrapped", "S4294967301F0 x", "S4294967301F0 x", Unknown, Unknown},
        SegmentCase{"HighByteBeforeALetterIsText", "\xA0S5 x", "\xA0S5 x", Unknown, Unknown}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

TEST(AddCue, EmptySegmentYieldsNothing) {
  CueRecords records;
  AddCue("", 25, records);
  EXPECT_TRUE(records.empty());
}

TEST(AddCue, KeepsBaseAndFramesForLaterRecomputation) {
  CueRecords records;
  AddCue("S1:02:03F12 D4F12 x", 25, records);
  ASSERT_EQ(records.size(), 1u);
  // The base holds whole seconds without the frames: 1 * 3600 + 2 * 60 + 3 = 3723. Keeping the 12
  // frames apart lets the time be worked out again at another frame rate.
  EXPECT_EQ(records[0].startBase, 3723);
  EXPECT_EQ(records[0].startFrames, 12);
  EXPECT_EQ(records[0].durationBase, 4);
  EXPECT_EQ(records[0].durationFrames, 12);
}

TEST(AddCue, LeavesTimingFieldsUnknownWithoutTokens) {
  CueRecords records;
  AddCue("x", 25, records);
  ASSERT_EQ(records.size(), 1u);
  const CueRecord r = records[0];
  EXPECT_EQ(r.start, -1);
  EXPECT_EQ(r.duration, -1);
  EXPECT_EQ(r.startBase, -1);
  EXPECT_EQ(r.startFrames, -1);
  EXPECT_EQ(r.durationBase, -1);
  EXPECT_EQ(r.durationFrames, -1);
}

TEST(AddCue, TextEndsAtANulAndIsNeverEmpty) {
  CueRecords records;
  // The s suffix keeps the bytes after the NUL; a plain literal would be cut there on conversion
  // to std::string. The second and third segments have nothing left before their NUL, so a single
  // space stands in for the text, and the third still keeps its start of 5.
  AddCue("ab\0cd"s, 25, records);
  AddCue("\0cd"s, 25, records);
  AddCue("S5\0 x"s, 25, records);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_STREQ(records[0].text, "ab");
  EXPECT_STREQ(records[1].text, " ");
  EXPECT_STREQ(records[2].text, " ");
  EXPECT_EQ(records[2].start, 5);
}

TEST(AddCue, ManyTokensInOneCueAreAllTaken) {
  std::string segment;
  // The last token comes from i = 99999, and 99999 % 100 = 99, which is the start expected below
  // because a later token replaces an earlier one.
  for (int i = 0; i < 100000; ++i) segment += "S" + std::to_string(i % 100) + " ";
  segment += "end";
  CueRecords records;
  AddCue(segment, 25, records);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_STREQ(records[0].text, "end");
  EXPECT_EQ(records[0].start, 99);
}

TEST(TakeTimingToken, ReportsWhetherATokenWasTaken) {
  CueUnderConstruction cue;
  // Taking S1 also removes the space after it. Sx has no timecode, so the second call must return
  // false and leave the text as it was, which is what ends a loop over the tokens.
  cue.text = "S1 Sx";
  EXPECT_TRUE(TakeTimingToken(cue, 25));
  EXPECT_EQ(cue.text, "Sx");
  EXPECT_FALSE(TakeTimingToken(cue, 25));
  EXPECT_EQ(cue.text, "Sx");
}

}  // namespace
