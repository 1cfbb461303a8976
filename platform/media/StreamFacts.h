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
