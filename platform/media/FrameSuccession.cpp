/*
 * Pairs each frame's start with the start of the next and answers lookups from those pairs. A pad
 * probe feeds it on the decoder's input thread, and a mutex lets other threads ask or add pairs
 * meanwhile. Starts of 0, 33 and 67 ms give the pairs 0 to 33 and 33 to 67; 67 has no answer until
 * another frame enters.
 */
#include "platform/media/FrameSuccession.h"

#include <utility>

GstClockTime FrameSuccession::NextAfter(GstClockTime start) const {
  std::lock_guard<std::mutex> hold(lock_);
  if (broken_ || start == GST_CLOCK_TIME_NONE) return GST_CLOCK_TIME_NONE;
  for (const Pair& pair : pairs_) {
    if (pair.start == start) return pair.next;
  }
  return GST_CLOCK_TIME_NONE;
}

void FrameSuccession::Entered(GstClockTime start) {
  std::lock_guard<std::mutex> hold(lock_);
  if (start == GST_CLOCK_TIME_NONE) {
    previous_ = GST_CLOCK_TIME_NONE;  // a frame without a start breaks the chain
    return;
  }
  if (previous_ != GST_CLOCK_TIME_NONE) {
    // Equal starts break the order too, since a lookup by start could not tell two such frames
    // apart.
    if (start <= previous_) {
      broken_ = true;
    } else {
      // The slots are reused in a circle: the 33rd pair (written_ is 32) replaces the one in slot
      // 0.
      pairs_[written_ % kPairs] = Pair{previous_, start};
      ++written_;
    }
  }
  previous_ = start;
}

void FrameSuccession::Follows(GstClockTime start, GstClockTime next) {
  if (start == GST_CLOCK_TIME_NONE || next == GST_CLOCK_TIME_NONE || next <= start) return;
  std::lock_guard<std::mutex> hold(lock_);
  pairs_[written_ % kPairs] = Pair{start, next};
  ++written_;
}

void FrameSuccession::Restart() {
  std::lock_guard<std::mutex> hold(lock_);
  pairs_.fill(Pair{});
  written_ = 0;
  previous_ = GST_CLOCK_TIME_NONE;
  broken_ = false;
}

namespace {

struct Watch {
  std::shared_ptr<FrameSuccession> succession;
  DecoderInputWatch told;
};

GstPadProbeReturn OnDecoderInput(GstPad*, GstPadProbeInfo* info, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_BOTH) != 0) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP) watch->succession->Restart();
    if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
      watch->succession->Restart();
      // The returned event takes the old one's place in the probe, so segmentEntering owns the
      // reference it is given.
      GST_PAD_PROBE_INFO_DATA(info) = watch->told.segmentEntering(event);
    }
    return GST_PAD_PROBE_OK;
  }
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) == 0) {
    watch->succession->Entered(GST_CLOCK_TIME_NONE);  // a list: its order is not read
    return GST_PAD_PROBE_OK;
  }
  // Noted before the callback and with the lock released again, so frameEntered can ask NextAfter
  // about the previous frame.
  watch->succession->Entered(GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info)));
  watch->told.frameEntered();
  return GST_PAD_PROBE_OK;
}

}  // namespace

void WatchFrameSuccession(GstElement* decoder, std::shared_ptr<FrameSuccession> succession, DecoderInputWatch watch) {
  GstPad* input = gst_element_get_static_pad(decoder, "sink");
  if (input == nullptr) return;
  auto* watched = new Watch{std::move(succession), std::move(watch)};
  // Flush events need their own flag: the downstream one does not cover them, and FLUSH_STOP would
  // go unseen.
  const auto types = static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                                  GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                                  GST_PAD_PROBE_TYPE_EVENT_FLUSH);
  gst_pad_add_probe(input, types, &OnDecoderInput, watched, [](gpointer data) { delete static_cast<Watch*>(data); });
  gst_object_unref(input);
}
