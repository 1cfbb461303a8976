// Whether a seek can go on from what FFmpeg has been fed: a group of
// pictures fed from its key frame, 40 ms frames decoded 80 ms before shown.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/FedFrames.h"

namespace {

// Drives FedFrames by hand, without a pipeline. Each test starts from the history FedUpTo19
// builds: frames going in through Fed, some coming out through HandedBack. The tests then ask
// CanGoOn whether a seek may keep that history, and HasHad, MayHandBack and Find what it contains.
// Times are whole multiples of kFrame, so a boundary case lies exactly one frame from its
// neighbour.
constexpr GstClockTime kNone = GST_CLOCK_TIME_NONE;
constexpr GstClockTime kFrame = 40 * GST_MSECOND;

GstSegment From(GstClockTime start) {
  GstSegment segment;
  gst_segment_init(&segment, GST_FORMAT_TIME);
  segment.start = start;
  return segment;
}

// Frames 0 to 19 fed against a segment starting at frame 10, frames 10 to
// 12 handed back.
FedFrames FedUpTo19() {
  FedFrames fed;
  for (GstClockTime i = 0; i < 20; ++i) {
    // Frame 10 goes in as number 110, decoded at 400 ms and shown at 480 ms, which is the segment
    // start passed with every frame. Only frame 0 is a key frame.
    fed.Fed(static_cast<std::uint32_t>(100 + i), (i + 2) * kFrame, kFrame, i * kFrame, i == 0, 12 * kFrame, false);
  }
  // These three pictures cover 480 to 600 ms, so the first one still to come starts at 15 *
  // kFrame.
  for (GstClockTime i = 10; i <= 12; ++i) fed.HandedBack((i + 2) * kFrame, kFrame);
  return fed;
}

TEST(FedFrames, ASeekGoesOnOnlyFromTheSameKeyFrameAndNeedingNothingHandedBackOrLeftOut) {
  // The first three values describe the frame the seek would feed from, and segmentStart is where
  // showing begins. Frame 0 of the history matches 2 * kFrame, 0, true. A start of 15 * kFrame
  // needs only pictures still to come, while 14 * kFrame needs the last one handed back.
  const struct {
    const char* what;
    GstClockTime start, decoding;
    bool key;
    GstClockTime segmentStart;
    bool goesOn;
  } cases[] = {
      {"further on, from the same key frame", 2 * kFrame, 0, true, 16 * kFrame, true},
      {"right after the last frame handed back", 2 * kFrame, 0, true, 15 * kFrame, true},
      {"needing a frame handed back already", 2 * kFrame, 0, true, 14 * kFrame, false},
      {"before the segment frames were left out for", 2 * kFrame, 0, true, 11 * kFrame, false},
      {"from another key frame", 50 * kFrame, 48 * kFrame, true, 60 * kFrame, false},
      {"from a frame that is no key frame", 2 * kFrame, 0, false, 16 * kFrame, false},
  };
  const FedFrames fed = FedUpTo19();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.goesOn, fed.CanGoOn(c.start, c.decoding, c.key, From(c.segmentStart)));
  }
}

TEST(FedFrames, WhatSpoilsTheStateLeavesNothingToGoOnFrom) {
  // The calls feeding number 120 continue the history correctly except for one argument, so a
  // refusal can be traced to that argument.
  const struct {
    const char* what;
    void (*spoil)(FedFrames&);
  } cases[] = {
      {"a frame left out for lateness",
       [](FedFrames& fed) { fed.Fed(120, 22 * kFrame, kFrame, 20 * kFrame, false, 12 * kFrame, true); }},
      {"a frame without a decoding time",
       [](FedFrames& fed) { fed.Fed(120, 22 * kFrame, kFrame, kNone, false, 12 * kFrame, false); }},
      {"decoding times that go back",
       [](FedFrames& fed) { fed.Fed(120, 22 * kFrame, kFrame, 5 * kFrame, false, 12 * kFrame, false); }},
      {"a picture without a length", [](FedFrames& fed) { fed.HandedBack(13 * kFrame, kNone); }},
      {"an error", [](FedFrames& fed) { fed.Spoil(); }},
      {"a fresh start", [](FedFrames& fed) { fed.Restart(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FedFrames fed = FedUpTo19();
    // The same question must be answered yes before the spoiling, or the no after it would prove
    // nothing.
    ASSERT_TRUE(fed.CanGoOn(2 * kFrame, 0, true, From(16 * kFrame)));
    c.spoil(fed);
    EXPECT_FALSE(fed.CanGoOn(2 * kFrame, 0, true, From(16 * kFrame)));
  }
}

TEST(FedFrames, GoingOnTellsWhatFfmpegHasHadAndMayStillHandBack) {
  const FedFrames fed = FedUpTo19();
  // HasHad goes by decoding time, not by the time shown: the last frame fed was decoded at 19 *
  // kFrame but is shown at 21 * kFrame.
  EXPECT_TRUE(fed.HasHad(19 * kFrame));
  EXPECT_FALSE(fed.HasHad(20 * kFrame));
  EXPECT_FALSE(fed.HasHad(kNone));
  EXPECT_FALSE(fed.MayHandBack(14 * kFrame)) << "handed back already";
  EXPECT_TRUE(fed.MayHandBack(15 * kFrame));
  GstClockTime start = kNone;
  GstClockTime duration = kNone;
  // Number 115 is frame 15, shown two frames after its decoding time, hence 17 * kFrame. Number 99
  // is one below the first number fed.
  ASSERT_TRUE(fed.Find(115, &start, &duration));
  EXPECT_EQ(17 * kFrame, start);
  EXPECT_EQ(kFrame, duration);
  EXPECT_FALSE(fed.Find(99, &start, &duration));
}

}  // namespace
