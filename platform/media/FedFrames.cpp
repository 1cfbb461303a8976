#include "platform/media/FedFrames.h"

#include <algorithm>

void FedFrames::Fed(std::uint32_t number, GstClockTime start, GstClockTime duration, GstClockTime decoding,
                    bool key, GstClockTime segmentStart, bool leftOutLate) {
  if (key && GST_CLOCK_TIME_IS_VALID(start) && GST_CLOCK_TIME_IS_VALID(decoding)) {
    if (!started_) whole_ = true;
    started_ = true;
    keyStart_ = start;
    keyDecoding_ = decoding;
  }
  if (!started_) return;
  if (!GST_CLOCK_TIME_IS_VALID(start) || !GST_CLOCK_TIME_IS_VALID(decoding) ||
      (GST_CLOCK_TIME_IS_VALID(lastDecoding_) && decoding <= lastDecoding_) || leftOutLate) {
    whole_ = false;
  }
  lastDecoding_ = decoding;
  if (GST_CLOCK_TIME_IS_VALID(segmentStart)) {
    segmentStart_ = GST_CLOCK_TIME_IS_VALID(segmentStart_) ? std::max(segmentStart_, segmentStart) : segmentStart;
  }
  numbers_.push_back(Number{number, start, duration});
  if (numbers_.size() > kNumbersKept) numbers_.pop_front();
}

void FedFrames::HandedBack(GstClockTime start, GstClockTime duration) {
  if (!GST_CLOCK_TIME_IS_VALID(start) || !GST_CLOCK_TIME_IS_VALID(duration)) {
    whole_ = false;
    return;
  }
  handedBackStart_ = start;
  handedBackEnd_ = start + duration;
}

void FedFrames::Spoil() { whole_ = false; }

void FedFrames::Restart() { *this = FedFrames(); }

// The seek starts with the key frame FFmpeg last started from, and every
// frame it shows is one FFmpeg has not handed back yet (its segment starts
// where the last picture handed back ends, or later) nor left out for the
// segment before (it starts no earlier than that one).
bool FedFrames::CanGoOn(GstClockTime start, GstClockTime decoding, bool key, const GstSegment& segment) const {
  if (!started_ || !whole_ || !key || start != keyStart_ || decoding != keyDecoding_) return false;
  if (segment.format != GST_FORMAT_TIME || segment.rate <= 0 || !GST_CLOCK_TIME_IS_VALID(segment.start)) return false;
  if (!GST_CLOCK_TIME_IS_VALID(segmentStart_) || segment.start < segmentStart_) return false;
  return !GST_CLOCK_TIME_IS_VALID(handedBackEnd_) || segment.start >= handedBackEnd_;
}

bool FedFrames::HasHad(GstClockTime decoding) const {
  return GST_CLOCK_TIME_IS_VALID(decoding) && GST_CLOCK_TIME_IS_VALID(lastDecoding_) && decoding <= lastDecoding_;
}

bool FedFrames::MayHandBack(GstClockTime start) const {
  return !GST_CLOCK_TIME_IS_VALID(handedBackStart_) || start > handedBackStart_;
}

bool FedFrames::Find(std::uint32_t number, GstClockTime* start, GstClockTime* duration) const {
  for (const Number& fed : numbers_) {
    if (fed.number != number) continue;
    *start = fed.start;
    *duration = fed.duration;
    return true;
  }
  return false;
}
