// Which frame follows which, as frames enter a decoder of key frames only.
#include <gtest/gtest.h>

#include "platform/media/FrameSuccession.h"

namespace {

// Exercises the two ways FrameSuccession learns which start follows which: Entered, which links
// each frame to the one before it, and Follows, which is told a pair outright. NextAfter looks a
// start up and answers kNone when no successor is known. Restart clears what was learnt, and the
// tests feed new starts after it to show that learning resumes.
constexpr GstClockTime kNone = GST_CLOCK_TIME_NONE;
constexpr GstClockTime kFrame = 40 * GST_MSECOND;

TEST(FrameSuccession, EachFrameKnowsTheStartOfTheOneThatEnteredAfterIt) {
  FrameSuccession succession;
  for (GstClockTime start : {0 * kFrame, 1 * kFrame, 2 * kFrame}) succession.Entered(start);
  EXPECT_EQ(1 * kFrame, succession.NextAfter(0));
  EXPECT_EQ(2 * kFrame, succession.NextAfter(1 * kFrame));
  EXPECT_EQ(kNone, succession.NextAfter(2 * kFrame)) << "nothing entered after the last one yet";
  // Starts are matched exactly: 20 ms lies inside the first frame but is not its start, so no
  // neighbour is offered instead.
  EXPECT_EQ(kNone, succession.NextAfter(kFrame / 2)) << "no frame starts there";
}

TEST(FrameSuccession, WhatBreaksTheOrderLeavesNothingKnownUntilARestart) {
  // In the first case 3 * kFrame is followed properly by 4 * kFrame, yet stays unknown because the
  // order broke earlier. In the second, the pair 0 and 1 * kFrame entered before the repeat and is
  // lost too. In the third, 2 * kFrame must not pass for the successor of 0, since a frame lies
  // between them.
  const struct {
    const char* what;
    std::vector<GstClockTime> entered;  // kNone: a frame without a start
    GstClockTime asked;
  } cases[] = {
      {"a start that goes back", {0, 2 * kFrame, 1 * kFrame, 3 * kFrame, 4 * kFrame}, 3 * kFrame},
      {"a start repeated", {0, 1 * kFrame, 1 * kFrame, 2 * kFrame}, 0},
      {"a frame without a start between two", {0, kNone, 2 * kFrame}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrameSuccession succession;
    for (GstClockTime start : c.entered) succession.Entered(start);
    EXPECT_EQ(kNone, succession.NextAfter(c.asked));
    succession.Restart();
    succession.Entered(5 * kFrame);
    succession.Entered(6 * kFrame);
    EXPECT_EQ(6 * kFrame, succession.NextAfter(5 * kFrame)) << "known again after the restart";
  }
}

TEST(FrameSuccession, ARestartForgetsTheFramesBeforeIt) {
  FrameSuccession succession;
  succession.Entered(0);
  succession.Entered(1 * kFrame);
  succession.Restart();  // a seek's flush: the next frame entering follows no earlier one
  succession.Entered(9 * kFrame);
  EXPECT_EQ(kNone, succession.NextAfter(0));
  // Without the restart, 9 * kFrame would count as the successor of 1 * kFrame, although the seek
  // skipped the frames between.
  EXPECT_EQ(kNone, succession.NextAfter(1 * kFrame));
}

TEST(FrameSuccession, TheLatestFramesAreKeptWhileTheOldestAreForgotten) {
  FrameSuccession succession;
  // More frames than are kept: the link from 79 to 80 must survive 19 further entries, while the
  // one from 0 must be gone.
  for (GstClockTime i = 0; i < 100; ++i) succession.Entered(i * kFrame);
  EXPECT_EQ(99 * kFrame, succession.NextAfter(98 * kFrame));
  EXPECT_EQ(80 * kFrame, succession.NextAfter(79 * kFrame)) << "the frames a decoder keeps in flight are still known";
  EXPECT_EQ(kNone, succession.NextAfter(0));
}

// As our H.264 decoder tells it: pairs in the order frames are handed on,
// which is not the order they entered.
TEST(FrameSuccession, PairsToldAreKnownUntilARestartAndOnesThatDoNotGoForwardAreNot) {
  FrameSuccession succession;
  succession.Follows(2 * kFrame, 3 * kFrame);
  succession.Follows(1 * kFrame, 2 * kFrame);
  // A pair whose second start equals or precedes the first is ignored on its own. Unlike a wrong
  // order through Entered, it leaves the pairs told before it known, as the lookups of 2 * kFrame
  // and 1 * kFrame show.
  succession.Follows(4 * kFrame, 4 * kFrame);
  succession.Follows(5 * kFrame, 1 * kFrame);
  EXPECT_EQ(3 * kFrame, succession.NextAfter(2 * kFrame));
  EXPECT_EQ(2 * kFrame, succession.NextAfter(1 * kFrame));
  EXPECT_EQ(kNone, succession.NextAfter(4 * kFrame));
  EXPECT_EQ(kNone, succession.NextAfter(5 * kFrame));
  succession.Restart();
  EXPECT_EQ(kNone, succession.NextAfter(2 * kFrame));
}

}  // namespace
