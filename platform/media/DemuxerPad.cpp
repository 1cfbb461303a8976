#include "platform/media/DemuxerPad.h"

#include <cstring>
#include <string>

namespace {

// More than any decoding chain of uridecodebin (bins, queue, parser, capsfilter, decoder).
constexpr int kMostSteps = 32;

bool IsDemuxer(GstElement* element) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory == nullptr) return false;
  const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  return klass != nullptr && std::strstr(klass, "Demux") != nullptr;
}

// The element's sink pad that feeds `src`: its only one, or a multiqueue's
// sink_N for src_N. With a reference.
GstPad* SinkFeeding(GstElement* element, GstPad* src) {
  GstPad* only = nullptr;
  GST_OBJECT_LOCK(element);
  if (element->numsinkpads == 1) only = GST_PAD(gst_object_ref(element->sinkpads->data));
  GST_OBJECT_UNLOCK(element);
  if (only != nullptr) return only;
  const char* name = GST_OBJECT_NAME(src);
  if (!g_str_has_prefix(name, "src_")) return nullptr;
  const std::string sink = std::string("sink_") + (name + 4);
  return gst_element_get_static_pad(element, sink.c_str());
}

// From a ghost pad to the real pad inside it. Takes and returns a reference.
GstPad* ThroughGhosts(GstPad* pad) {
  while (pad != nullptr && GST_IS_GHOST_PAD(pad)) {
    GstPad* target = gst_ghost_pad_get_target(GST_GHOST_PAD(pad));
    gst_object_unref(pad);
    pad = target;
  }
  return pad;
}

// The source pad linked to `sink`, out of the bin when the link is a bin's
// ghost pad. With a reference.
GstPad* Feeding(GstPad* sink) {
  GstPad* peer = gst_pad_get_peer(sink);
  for (int steps = 0; peer != nullptr && steps < kMostSteps; ++steps) {
    // The inside of a bin's sink ghost pad: go on from the ghost pad's peer.
    if (!GST_IS_PROXY_PAD(peer) || GST_IS_GHOST_PAD(peer)) return peer;
    GstProxyPad* internal = gst_proxy_pad_get_internal(GST_PROXY_PAD(peer));
    gst_object_unref(peer);
    if (internal == nullptr) return nullptr;
    peer = gst_pad_get_peer(GST_PAD(internal));
    gst_object_unref(internal);
  }
  return peer;
}

}  // namespace

GstPad* DemuxerPadOf(GstPad* pad) {
  GstPad* current = GST_PAD(gst_object_ref(pad));
  for (int steps = 0; steps < kMostSteps; ++steps) {
    current = ThroughGhosts(current);
    if (current == nullptr) return nullptr;
    GstElement* element = gst_pad_get_parent_element(current);
    if (element == nullptr) break;
    if (IsDemuxer(element)) {
      gst_object_unref(element);
      return current;
    }
    GstPad* sink = SinkFeeding(element, current);
    gst_object_unref(element);
    gst_object_unref(current);
    if (sink == nullptr) return nullptr;
    current = Feeding(sink);
    gst_object_unref(sink);
    if (current == nullptr) return nullptr;
  }
  gst_object_unref(current);
  return nullptr;
}

GstClockTime StreamTimeOn(GstPad* pad, GstClockTime pts) {
  if (pts == GST_CLOCK_TIME_NONE) return GST_CLOCK_TIME_NONE;
  GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
  if (event == nullptr) return pts;
  const GstSegment* segment = nullptr;
  gst_event_parse_segment(event, &segment);
  guint64 time = GST_CLOCK_TIME_NONE;
  if (segment->format == GST_FORMAT_TIME &&
      gst_segment_to_stream_time_full(segment, GST_FORMAT_TIME, pts, &time) != 1) {
    time = 0;  // before the segment's time: the timeline starts with it
  }
  gst_event_unref(event);
  return time;
}
