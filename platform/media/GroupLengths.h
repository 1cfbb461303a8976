// How long an MPEG-1 or MPEG-2 stream's groups of pictures have lasted at
// most, as far as its frames have been seen entering the decoder: from one
// key frame to the next, in an unbroken run of frames.
//
// Why: a seek that knows how far back the key frame before its position can
// lie need not have the demuxer read further back than that (TransportAsk.h).
//
// Written on the thread that feeds the decoder, read from any thread.
#pragma once

#include <gst/gst.h>

#include <atomic>

class GroupLengths {
 public:
  // A key frame starting at `start` entered the decoder.
  void KeyFrameEntered(GstClockTime start);
  // A flush or a new stream: the next key frame starts a new run.
  void Restart() { previous_ = GST_CLOCK_TIME_NONE; }
  // The longest group seen; GST_CLOCK_TIME_NONE until one was seen whole.
  GstClockTime Longest() const { return longest_.load(); }

 private:
  GstClockTime previous_ = GST_CLOCK_TIME_NONE;  // the feeding thread's own
  std::atomic<GstClockTime> longest_{GST_CLOCK_TIME_NONE};
};
