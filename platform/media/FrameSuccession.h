// Which frame follows which, read from the input of a decoder of key frames
// only, before the frames are decoded.
//
// Why: the frame aligner shows the last frame that starts at or before a
// seek's position once it knows where the next frame starts. From the
// decoder's output that is one more whole decode (ProRes 1080p: 5 to 8 ms of
// a 25 ms seek). A decoder of key frames only (IntraOnly.h) takes one picture
// per buffer, in the order they are shown, so the next frame's start is known
// as soon as that frame enters the decoder.
//
// How: a probe on the decoder's input notes each frame's start beside the
// start of the frame that entered before it, and then calls the watcher back
// on the thread that feeds the decoder. A flush or a new segment starts the
// list again; starts that go backwards end it until then (no longer one
// picture per buffer in order), so only an order seen unbroken is answered.
// The same probe lets the watcher replace a segment on its way in.
//
// Our H.264, HEVC and VP9 decoder notes the pairs itself as it hands frames on
// (AvDecoder.h), where the input order is not the order shown.
#pragma once

#include <gst/gst.h>

#include <array>
#include <functional>
#include <memory>
#include <mutex>

class FrameSuccession {
 public:
  // The start of the frame that entered right after the one starting at
  // `start`; GST_CLOCK_TIME_NONE while that is not known.
  GstClockTime NextAfter(GstClockTime start) const;

  // What the probe notes; public for the tests.
  void Entered(GstClockTime start);
  void Restart();

  // A pair known otherwise: the frame after the one at `start` starts at `next`.
  void Follows(GstClockTime start, GstClockTime next);

 private:
  struct Pair {
    GstClockTime start = GST_CLOCK_TIME_NONE;
    GstClockTime next = GST_CLOCK_TIME_NONE;
  };
  // More than the frames a decoder keeps in flight (FFmpeg's frame threads:
  // at most 16), so a frame's pair is still here when it comes out.
  static constexpr std::size_t kPairs = 32;

  mutable std::mutex lock_;
  std::array<Pair, kPairs> pairs_;
  std::size_t written_ = 0;
  GstClockTime previous_ = GST_CLOCK_TIME_NONE;
  bool broken_ = false;
};

// What the watcher of a decoder's input is told, on the thread that feeds it.
struct DecoderInputWatch {
  std::function<void()> frameEntered;                 // after each frame's start is noted
  std::function<GstEvent*(GstEvent*)> segmentEntering;  // takes the segment, gives the one passed on
};

// Adds the probe to the input of `decoder` (a decoder of key frames only).
// The probe keeps `succession` and `watch` as long as the pad.
void WatchFrameSuccession(GstElement* decoder, std::shared_ptr<FrameSuccession> succession, DecoderInputWatch watch);
