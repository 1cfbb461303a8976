#include "platform/media/TransportAsk.h"

#include <atomic>

#include "platform/media/BinElements.h"

namespace {

// tsdemux starts reading at the clock reference this long before the time
// it is asked for (its SEEK_TIMESTAMP_OFFSET).
constexpr GstClockTime kReadsBack = 2500 * GST_MSECOND;
// A picture's bytes arrive at most a second before it is decoded, and a key
// frame is decoded before it is shown by the frames that follow it in
// decoding order but are shown before it: a quarter of a second holds them
// at any common rate.
constexpr GstClockTime kBytesAhead = 1250 * GST_MSECOND;

std::atomic<std::uint64_t> asksMade{0};
std::atomic<std::uint64_t> asksLate{0};

}  // namespace

bool ReadsWithTransportDemuxer(GstElement* pipeline) {
  return pipeline != nullptr && GST_IS_BIN(pipeline) && HoldsElementMadeBy(GST_BIN(pipeline), "tsdemux");
}

GstClockTime LaterTransportAsk(GstClockTime from, GstClockTime longestGroup) {
  if (!GST_CLOCK_TIME_IS_VALID(from) || !GST_CLOCK_TIME_IS_VALID(longestGroup)) return GST_CLOCK_TIME_NONE;
  if (longestGroup + kBytesAhead >= kReadsBack) return GST_CLOCK_TIME_NONE;
  return from + (kReadsBack - kBytesAhead - longestGroup);
}

void NoteLaterTransportAsk() { ++asksMade; }

void NoteLaterTransportAskLate() { ++asksLate; }

std::uint64_t LaterTransportAsks() { return asksMade.load(); }

std::uint64_t LaterTransportAsksLate() { return asksLate.load(); }
