// What the layer reads from a stream's caps.
#pragma once

#include <gst/gst.h>

#include "platform/media/MediaTypes.h"

struct VideoFacts {
  int width = 0;
  int height = 0;
  int rateNumerator = 0;  // 0 when the frame rate is not known (variable)
  int rateDenominator = 1;
  int aspectNumerator = 1;  // pixel aspect ratio
  int aspectDenominator = 1;
};

// False when the caps are not video with a size.
bool ReadVideoFacts(const GstCaps* caps, VideoFacts* facts);

// One frame's length in 100-ns units, truncated (25/1 gives 400000,
// 30000/1001 gives 333666); 0 when the rate is not known.
REFERENCE_TIME FrameDuration(const VideoFacts& facts);

// Nanoseconds (GStreamer) and 100-ns units.
constexpr REFERENCE_TIME ToReferenceTime(gint64 nanoseconds) { return nanoseconds / 100; }
constexpr gint64 ToNanoseconds(REFERENCE_TIME units) { return units * 100; }

// Where a seek to a position in 100-ns units goes. A position counts from its
// whole 100-ns unit and a microsecond more: callers cut seconds to whole units
// (and a time like 10.6 s is 10.5999999... in binary), so a time written on a
// frame's start arrives a hair before it, and would show the frame before.
// 29.97 fps example: frame 1 starts at 33 366 666.7 ns; the cue time 1001/30000 s
// arrives as 333 666 units = 33 366 600 ns, and lands in frame 1 only with the
// microsecond. No video runs at a million frames per second, so the
// microsecond never skips a frame.
constexpr gint64 kFrameStartTolerance = 1000;
constexpr gint64 SeekTargetNanoseconds(REFERENCE_TIME units) { return ToNanoseconds(units) + kFrameStartTolerance; }
// The position that a seek to the units reports back: the same units.
constexpr REFERENCE_TIME PositionFromSeekTarget(gint64 nanoseconds) {
  return nanoseconds > kFrameStartTolerance ? ToReferenceTime(nanoseconds - kFrameStartTolerance) : 0;
}
