/*
 * Finds where a file's streams end by running it through filesrc and parsebin, undecoded, into
 * fakesinks that drop the data. When parsebin exposes a stream, OnPadAdded puts a probe on its pad
 * and links a sink; the probe turns buffers into end times and raises one maximum shared through
 * Scan. Meanwhile the calling thread waits on the bus for the end, an error or the budget, then
 * stops the pipeline before it reads that maximum.
 */
#include "platform/media/StreamEnd.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/BusyWait.h"
#include "platform/media/GstPtr.h"
#include "platform/media/MpegStamps.h"
#include "platform/media/PipelineStop.h"

namespace {

struct Scan {
  std::mutex lock;
  // Borrowed: ScanStreamEndBlocking owns the pipeline and sets this before the state change that
  // can bring pads.
  GstElement* pipeline = nullptr;
  // The latest end over the streams, guarded by lock because each stream may run on its own
  // thread.
  GstClockTime end = GST_CLOCK_TIME_NONE;
};

// What one stream has shown so far: a frame without a length lasts as long
// as the one before it. MPEG video frames without a time stamp of their own
// get one first: a program stream's last frames may have none.
struct StreamScan {
  Scan* scan = nullptr;
  GstClockTime lastStart = GST_CLOCK_TIME_NONE;
  // Starts at 0, so a lone frame without a duration ends where it starts.
  GstClockTime lastLength = 0;
  bool typeKnown = false;
  std::unique_ptr<MpegStamps> mpeg;
};

// Maps a time stamp through the pad's current segment, so that streams with different segments
// compare on one timeline. Without a segment, or with one not in time format, the stamp is
// returned unchanged.
GstClockTime StreamTime(GstPad* pad, GstClockTime pts) {
  GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
  if (event == nullptr) return pts;
  const GstSegment* segment = nullptr;
  gst_event_parse_segment(event, &segment);
  guint64 time = pts;
  if (segment->format == GST_FORMAT_TIME && gst_segment_to_stream_time_full(segment, GST_FORMAT_TIME, pts, &time) != 1) {
    // Any result but 1 means the time is negative or cannot be converted; the frame then counts
    // from 0.
    time = 0;
  }
  gst_event_unref(event);
  return time;
}

// For frames at 0, 40 and 80 ms without durations, the last length becomes 40 ms and the end 120
// ms. A buffer without a time stamp changes nothing.
void NoteFrame(GstPad* pad, GstBuffer* buffer, StreamScan* stream) {
  if (!GST_BUFFER_PTS_IS_VALID(buffer)) return;
  const GstClockTime start = StreamTime(pad, GST_BUFFER_PTS(buffer));
  if (stream->lastStart != GST_CLOCK_TIME_NONE && start > stream->lastStart) {
    stream->lastLength = start - stream->lastStart;
  }
  // Moves only forward: a frame that arrives out of display order leaves the last start and length
  // as they were.
  stream->lastStart = std::max(start, stream->lastStart == GST_CLOCK_TIME_NONE ? start : stream->lastStart);
  const GstClockTime length = GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : stream->lastLength;
  std::lock_guard<std::mutex> hold(stream->scan->lock);
  const GstClockTime end = start + length;
  if (stream->scan->end == GST_CLOCK_TIME_NONE || end > stream->scan->end) stream->scan->end = end;
}

GstPadProbeReturn OnBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  auto* stream = static_cast<StreamScan*>(data);
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  if (buffer == nullptr) return GST_PAD_PROBE_OK;
  // Decided once, at the first buffer, because the caps reach the pad before any data does.
  if (!stream->typeKnown) {
    stream->typeKnown = true;
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (IsMpegVideo(caps)) stream->mpeg = std::make_unique<MpegStamps>();
    if (caps != nullptr) gst_caps_unref(caps);
  }
  if (stream->mpeg == nullptr) {
    NoteFrame(pad, buffer, stream);
    return GST_PAD_PROBE_OK;
  }
  std::vector<GstBuffer*> ready;
  // Enter gets a reference of its own, as the probed buffer still travels on to the sink. It may
  // hand back no frame or several, each released below.
  stream->mpeg->Enter(gst_buffer_ref(buffer), &ready);
  for (GstBuffer* frame : ready) {
    NoteFrame(pad, frame, stream);
    gst_buffer_unref(frame);
  }
  return GST_PAD_PROBE_OK;
}

// Every stream the parser finds goes to a sink that takes it at once.
void OnPadAdded(GstElement*, GstPad* pad, gpointer data) {
  auto* scan = static_cast<Scan*>(data);
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink == nullptr) return;
  g_object_set(sink, "sync", FALSE, "async", FALSE, "enable-last-sample", FALSE, nullptr);
  gst_bin_add(GST_BIN(scan->pipeline), sink);
  // The sink must be running before the link, since one still in NULL refuses data.
  gst_element_sync_state_with_parent(sink);
  GstPtr<GstPad> sinkPad(gst_element_get_static_pad(sink, "sink"));
  auto* stream = new StreamScan();
  stream->scan = scan;
  // The probe owns the StreamScan and deletes it when the probe goes. It is added before the link
  // so that the first buffer is counted.
  gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &OnBuffer, stream,
                    [](gpointer data) { delete static_cast<StreamScan*>(data); });
  gst_pad_link(pad, sinkPad.get());
}

}  // namespace

StreamEnd ScanStreamEndBlocking(const std::string& path, std::chrono::milliseconds budget) {
  // Shared with the stopping thread, in case the scan's threads outlive the wait.
  auto scan = std::make_shared<Scan>();
  GstPtr<GstElement> pipeline = AdoptElement(gst_pipeline_new(nullptr));
  GstElement* source = gst_element_factory_make("filesrc", nullptr);
  GstElement* parser = gst_element_factory_make("parsebin", nullptr);
  if (pipeline == nullptr || source == nullptr || parser == nullptr) {
    // No bin has taken these elements yet, so their floating references are sunk and dropped here.
    if (source != nullptr) gst_object_unref(gst_object_ref_sink(source));
    if (parser != nullptr) gst_object_unref(gst_object_ref_sink(parser));
    return {};
  }
  scan->pipeline = pipeline.get();
  g_object_set(source, "location", path.c_str(), nullptr);
  // The pipeline now owns both elements, and they need this common parent before they can be
  // linked.
  gst_bin_add_many(GST_BIN(pipeline.get()), source, parser, nullptr);
  g_signal_connect(parser, "pad-added", G_CALLBACK(&OnPadAdded), scan.get());
  StreamEnd result;
  if (gst_element_link(source, parser) &&
      gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
    GstPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
    // In slices, so that a busy window repaints meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + budget;
    GstMessage* message = nullptr;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      const auto slice = std::clamp(left, std::chrono::milliseconds(0), kBusyWaitSlice);
      message = gst_bus_timed_pop_filtered(bus.get(), static_cast<GstClockTime>(slice.count()) * GST_MSECOND,
                                           static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
      // Once under a millisecond is left the slice is 0: the bus is polled one last time without
      // waiting, and the loop ends with or without a message.
      if (message != nullptr || slice.count() == 0) break;
      KeepPaintingWhileBusy();
    }
    if (message == nullptr) {
      result.outcome = StreamEnd::Outcome::TimedOut;
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
      // The pipeline posts this only after its sinks have all seen the end. An error message
      // leaves the outcome at Failed.
      result.outcome = StreamEnd::Outcome::Ended;
    }
    if (message != nullptr) gst_message_unref(message);
  }
  // The probes' data and `scan` go only once no streaming thread is left.
  StopElementWithin(pipeline.get(), kPipelineStopBound, [scan] {});
  // Still needed after the stop, which is bounded: a streaming thread that outlived it could be
  // writing the end.
  std::lock_guard<std::mutex> hold(scan->lock);
  if (result.outcome == StreamEnd::Outcome::Ended) {
    result.end = scan->end;
    if (scan->end == GST_CLOCK_TIME_NONE) result.outcome = StreamEnd::Outcome::Failed;  // nothing with a time
  }
  return result;
}
