// What FFmpeg has been fed since it last started afresh, and whether a seek
// can go on from there instead of decoding its group of pictures again.
//
// Why: an exact seek decodes from the key frame before its position. A seek
// further on in the group of pictures that the decoder is already in (the
// slider dragged on, a typed time ahead, a cue later in a long group) decoded
// again everything FFmpeg had decoded before: up to seconds of frames.
//
// How: a seek flushes the pipeline, and the demuxer sends the group of
// pictures again from its key frame. Our decoder (AvDecoder.h) keeps FFmpeg's
// state over the flush and, when the new seek starts with the key frame
// FFmpeg last started from and needs no frame that FFmpeg has already handed
// back or left out, feeds FFmpeg only the frames it has not had yet; the
// frames it had come back from FFmpeg as they would have. Any other seek
// starts FFmpeg afresh. Decided by decoding times, which rise frame by frame
// in a stream read in order; a stream without them always starts afresh.
#pragma once

#include <gst/gst.h>

#include <cstddef>
#include <cstdint>
#include <deque>

class FedFrames {
 public:
  // A frame given to FFmpeg, against a segment starting at `segmentStart`;
  // `leftOutLate`: FFmpeg was told to leave it out if nothing refers to it,
  // for lateness (such a frame may be wanted by a later seek).
  void Fed(std::uint32_t number, GstClockTime start, GstClockTime duration, GstClockTime decoding, bool key,
           GstClockTime segmentStart, bool leftOutLate);
  // FFmpeg handed back the picture of a frame.
  void HandedBack(GstClockTime start, GstClockTime duration);
  // FFmpeg refused a frame or was drained: nothing to go on from.
  void Spoil();
  // FFmpeg starts afresh.
  void Restart();

  // After a flush, whether FFmpeg can go on with a seek whose first frame
  // is this one, in `segment`.
  bool CanGoOn(GstClockTime start, GstClockTime decoding, bool key, const GstSegment& segment) const;
  // Going on: whether FFmpeg has had the frame decoded at `decoding`.
  bool HasHad(GstClockTime decoding) const;
  // Going on: whether FFmpeg may still hand back the frame starting at
  // `start` (fed, not handed back yet); it leaves out none after the last
  // one it handed back, but for what it was told to leave out.
  bool MayHandBack(GstClockTime start) const;
  // The start and length of the frame FFmpeg was fed as `number`, among the
  // latest fed; false when it is not known.
  bool Find(std::uint32_t number, GstClockTime* start, GstClockTime* duration) const;

 private:
  // More than FFmpeg keeps in flight: 16 frame threads and 16 reordered.
  static constexpr std::size_t kNumbersKept = 64;

  bool started_ = false;  // fed from a key frame on
  bool whole_ = false;    // and nothing since that a later seek cannot go on from
  GstClockTime keyStart_ = GST_CLOCK_TIME_NONE;
  GstClockTime keyDecoding_ = GST_CLOCK_TIME_NONE;
  GstClockTime lastDecoding_ = GST_CLOCK_TIME_NONE;
  GstClockTime segmentStart_ = GST_CLOCK_TIME_NONE;    // the latest one frames were fed against
  GstClockTime handedBackStart_ = GST_CLOCK_TIME_NONE;  // the last picture handed back
  GstClockTime handedBackEnd_ = GST_CLOCK_TIME_NONE;
  struct Number {
    std::uint32_t number;
    GstClockTime start;
    GstClockTime duration;
  };
  std::deque<Number> numbers_;
};
