#include "platform/media/FrameAligner.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// A seek that landed late is tried again with the lead times four, and at
// least this much: more than a group of pictures in the movies we know.
constexpr GstClockTime kSecondLead = GST_SECOND;

struct SeekOrder {
  guint32 seqnum = GST_SEQNUM_INVALID;
  GstClockTime position = GST_CLOCK_TIME_NONE;  // stream time
  GstClockTime lead = 0;
  GstClockTime earliest = 0;
  bool fromStart = false;  // from the file's very start, before the first frame
  bool again = false;      // asked for by an aligner whose seek landed late
};

enum class Retry { None, Asked, Failed };

bool SeekAligned(GstElement* pipeline, SeekOrder order);

struct AlignerState {
  AlignedStream kind = AlignedStream::Video;
  std::mutex lock;   // guards pending (written by the seeking thread)
  SeekOrder pending;
  std::atomic<Retry> retry{Retry::None};
  // The streaming thread's own.
  bool armed = false;  // the seek's flush has come: its segment is next
  SeekOrder order;
  bool selecting = false;
  // Read from any thread: the video aligner has no frame for its seek yet
  // and may still seek again from earlier.
  std::atomic<bool> searching{false};
  GstClockTime target = 0;  // the position in the buffers' time
  GstBuffer* held = nullptr;
  GstSegment segment;  // the last one sent on
  bool haveSegment = false;
};

}  // namespace

extern "C" {

struct VeltaFrameAligner {
  GstElement element;
  GstPad* sinkPad;
  GstPad* srcPad;
  AlignerState* state;
};

struct VeltaFrameAlignerClass {
  GstElementClass parentClass;
};

G_DEFINE_TYPE(VeltaFrameAligner, velta_frame_aligner, GST_TYPE_ELEMENT)

}  // extern "C"

namespace {

GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
GstStaticPadTemplate srcTemplate = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

VeltaFrameAligner* AlignerOf(GstObject* object) { return reinterpret_cast<VeltaFrameAligner*>(object); }

bool IsAligner(const GValue* item) {
  return G_TYPE_CHECK_INSTANCE_TYPE(g_value_get_object(item), velta_frame_aligner_get_type());
}

void DropHeld(AlignerState& state) {
  if (state.held != nullptr) gst_buffer_unref(state.held);
  state.held = nullptr;
}

void SetSelecting(AlignerState& state, bool selecting) {
  state.selecting = selecting;
  state.searching = selecting && !state.order.fromStart;
}

// A seek asked for again leaves the aligner waiting for it (Retry::Asked)
// until its flush arrives: cleared here, on the seeking thread, the stream's
// old data still on its way would ask again, and its end would pass on and
// leave the renderer without a frame.
void Expect(VeltaFrameAligner* aligner, const SeekOrder& order) {
  AlignerState& state = *aligner->state;
  std::lock_guard<std::mutex> hold(state.lock);
  state.pending = order;
  if (!order.again) state.retry = Retry::None;
}

// Takes the pending order when the event belongs to its seek. The order
// stays pending until the next seek: some demuxers flush twice and send two
// segments for one seek (AVI does), and the last segment is the one that counts.
bool TakeOrderFor(AlignerState& state, GstEvent* event) {
  std::lock_guard<std::mutex> hold(state.lock);
  if (state.pending.seqnum == GST_SEQNUM_INVALID || gst_event_get_seqnum(event) != state.pending.seqnum) return false;
  state.order = state.pending;
  return true;
}

GstElement* PipelineOf(GstElement* element) {
  GstObject* top = GST_OBJECT(gst_object_ref(element));
  while (GstObject* parent = gst_object_get_parent(top)) {
    gst_object_unref(top);
    top = parent;
  }
  return GST_ELEMENT(top);
}

void SeekAgain(GstElement* pipeline, gpointer data) {
  const auto* order = static_cast<const SeekOrder*>(data);
  if (!SeekAligned(pipeline, *order)) {
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
      if (IsAligner(&item)) AlignerOf(GST_OBJECT(g_value_get_object(&item)))->state->retry = Retry::Failed;
      g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
  }
}

// The first frame came after the position: the demuxer started late. Seek
// again from earlier, and at last from the file's very start (an MPEG program
// stream asked for its first frame starts a group of pictures later).
bool AskToSeekAgain(VeltaFrameAligner* aligner) {
  AlignerState& state = *aligner->state;
  const SeekOrder& order = state.order;
  if (order.fromStart) return false;
  auto* again = new SeekOrder(order);
  again->again = true;
  if (order.position > order.earliest + order.lead) {
    again->lead = std::max(order.lead * 4, kSecondLead);
  } else {
    again->fromStart = true;
  }
  state.retry = Retry::Asked;
  GstElement* pipeline = PipelineOf(GST_ELEMENT(aligner));
  gst_element_call_async(pipeline, &SeekAgain, again, [](gpointer data) { delete static_cast<SeekOrder*>(data); });
  gst_object_unref(pipeline);
  return true;
}

// The segment that the seek brings starts `lead` early; move it to the
// position so that every stream starts there, and pick the frame for it.
GstEvent* Rebase(AlignerState& state, GstEvent* event) {
  const GstSegment* incoming = nullptr;
  gst_event_parse_segment(event, &incoming);
  if (incoming->format != GST_FORMAT_TIME) return event;
  GstSegment segment;
  gst_segment_copy_into(incoming, &segment);
  guint64 target = 0;
  if (gst_segment_position_from_stream_time_full(&segment, GST_FORMAT_TIME, state.order.position, &target) != 1) {
    target = segment.start;  // the position lies before the segment: nothing to move
  }
  if (target > segment.start && (segment.stop == GST_CLOCK_TIME_NONE || target < segment.stop)) {
    segment.start = target;
    segment.position = target;
    segment.time = state.order.position;
    GstEvent* moved = gst_event_new_segment(&segment);
    gst_event_set_seqnum(moved, gst_event_get_seqnum(event));
    gst_event_unref(event);
    event = moved;
  }
  if (state.kind == AlignedStream::Video) {
    SetSelecting(state, true);
    state.target = std::max<GstClockTime>(target, segment.start);
  }
  return event;
}

// The frame held is the one shown; its length reaches the next frame's start.
GstFlowReturn PushHeld(VeltaFrameAligner* aligner, GstClockTime nextStart) {
  AlignerState& state = *aligner->state;
  GstBuffer* shown = gst_buffer_make_writable(state.held);
  state.held = nullptr;
  SetSelecting(state, false);
  const GstClockTime start = GST_BUFFER_PTS(shown);
  if (nextStart != GST_CLOCK_TIME_NONE && nextStart > start) {
    GST_BUFFER_DURATION(shown) = nextStart - start;
  } else if (state.haveSegment && start < state.segment.start &&
             (!GST_BUFFER_DURATION_IS_VALID(shown) || start + GST_BUFFER_DURATION(shown) <= state.segment.start)) {
    // The last frame, asked for at or past its end: it stays shown, so its
    // segment starts with it (the renderer drops what lies before).
    GstSegment segment = state.segment;
    segment.time -= std::min<guint64>(segment.time, segment.start - start);
    segment.start = start;
    segment.position = start;
    gst_pad_push_event(aligner->srcPad, gst_event_new_segment(&segment));
  }
  return gst_pad_push(aligner->srcPad, shown);
}

GstFlowReturn OnChain(GstPad*, GstObject* parent, GstBuffer* buffer) {
  VeltaFrameAligner* aligner = AlignerOf(parent);
  AlignerState& state = *aligner->state;
  if (!state.selecting || !GST_BUFFER_PTS_IS_VALID(buffer)) return gst_pad_push(aligner->srcPad, buffer);
  const GstClockTime start = GST_BUFFER_PTS(buffer);
  if (start <= state.target) {
    DropHeld(state);
    // A picture decoded without its references (the demuxer started in
    // the middle of a group of pictures) is no picture of the movie: as if
    // the seek had landed late.
    if (GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_CORRUPTED)) {
      gst_buffer_unref(buffer);
    } else {
      state.held = buffer;
    }
    return GST_FLOW_OK;
  }
  if (state.held != nullptr) {
    const GstFlowReturn result = PushHeld(aligner, start);
    if (result != GST_FLOW_OK) {
      gst_buffer_unref(buffer);
      return result;
    }
    return gst_pad_push(aligner->srcPad, buffer);
  }
  // Nothing at or before the position: the seek landed late.
  if (state.retry == Retry::None && AskToSeekAgain(aligner)) {
    gst_buffer_unref(buffer);
    return GST_FLOW_OK;
  }
  if (state.retry == Retry::Asked) {  // until the new seek's flush
    gst_buffer_unref(buffer);
    return GST_FLOW_OK;
  }
  SetSelecting(state, false);
  return gst_pad_push(aligner->srcPad, buffer);
}

gboolean OnSinkEvent(GstPad*, GstObject* parent, GstEvent* event) {
  VeltaFrameAligner* aligner = AlignerOf(parent);
  AlignerState& state = *aligner->state;
  switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_FLUSH_STOP:
      DropHeld(state);
      SetSelecting(state, false);
      if (TakeOrderFor(state, event)) {
        state.retry = Retry::None;  // the seek waited for has come
        state.armed = true;
        // Selecting from now: a demuxer asked for a time past its data
        // ends the stream without a segment.
        SetSelecting(state, state.kind == AlignedStream::Video);
        state.target = 0;
      }
      break;
    case GST_EVENT_SEGMENT: {
      if (TakeOrderFor(state, event)) {
        state.retry = Retry::None;
        state.armed = true;
      }
      if (state.armed) {
        state.armed = false;
        event = Rebase(state, event);
      }
      const GstSegment* segment = nullptr;
      gst_event_parse_segment(event, &segment);
      state.haveSegment = segment->format == GST_FORMAT_TIME;
      if (state.haveSegment) gst_segment_copy_into(segment, &state.segment);
      break;
    }
    case GST_EVENT_EOS:
      if (state.held != nullptr) {
        PushHeld(aligner, GST_CLOCK_TIME_NONE);
      } else if (state.selecting) {
        // No frame at or before the position came before the end: the
        // demuxer started past it (an MPEG program stream near its end
        // does). The end waits for the seek from earlier.
        if (state.retry == Retry::None) AskToSeekAgain(aligner);
        if (state.retry == Retry::Asked) {
          gst_event_unref(event);
          return TRUE;
        }
      }
      SetSelecting(state, false);
      break;
    default:
      break;
  }
  return gst_pad_push_event(aligner->srcPad, event);
}

}  // namespace

extern "C" {

static void velta_frame_aligner_finalize(GObject* object) {
  VeltaFrameAligner* aligner = AlignerOf(GST_OBJECT(object));
  DropHeld(*aligner->state);
  delete aligner->state;
  G_OBJECT_CLASS(velta_frame_aligner_parent_class)->finalize(object);
}

static void velta_frame_aligner_class_init(VeltaFrameAlignerClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = &velta_frame_aligner_finalize;
  GstElementClass* element = GST_ELEMENT_CLASS(klass);
  gst_element_class_add_static_pad_template(element, &sinkTemplate);
  gst_element_class_add_static_pad_template(element, &srcTemplate);
  gst_element_class_set_static_metadata(element, "Velta frame aligner", "Filter/Video",
                                        "Shows the frame whose display interval holds a seek's position", "Velta");
}

static void velta_frame_aligner_init(VeltaFrameAligner* aligner) {
  aligner->state = new AlignerState();
  aligner->sinkPad = gst_pad_new_from_static_template(&sinkTemplate, "sink");
  aligner->srcPad = gst_pad_new_from_static_template(&srcTemplate, "src");
  gst_pad_set_chain_function(aligner->sinkPad, &OnChain);
  gst_pad_set_event_function(aligner->sinkPad, &OnSinkEvent);
  for (GstPad* pad : {aligner->sinkPad, aligner->srcPad}) {
    GST_PAD_SET_PROXY_CAPS(pad);
    GST_PAD_SET_PROXY_ALLOCATION(pad);
    GST_PAD_SET_PROXY_SCHEDULING(pad);
    gst_element_add_pad(GST_ELEMENT(aligner), pad);
  }
}

}  // extern "C"

GstElement* CreateFrameAligner(AlignedStream kind) {
  auto* element = GST_ELEMENT(g_object_new(velta_frame_aligner_get_type(), nullptr));
  AlignerOf(GST_OBJECT(element))->state->kind = kind;
  return element;
}

bool SeekAligned(GstElement* pipeline, GstClockTime position, GstClockTime lead, GstClockTime earliest) {
  if (pipeline == nullptr || position == GST_CLOCK_TIME_NONE) return false;
  SeekOrder order;
  order.position = std::max(position, earliest);
  order.lead = lead;
  order.earliest = earliest;
  return SeekAligned(pipeline, order);
}

namespace {

bool SeekAligned(GstElement* pipeline, SeekOrder order) {
  // Not before the first frame unless asked: a transport stream's demuxer
  // asked for a time before it gives a segment that puts its first frame at 0.
  GstClockTime start = order.position > order.earliest + order.lead ? order.position - order.lead : order.earliest;
  if (order.fromStart) start = 0;
  GstEvent* seek = gst_event_new_seek(1.0, GST_FORMAT_TIME,
                                      static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                      GST_SEEK_TYPE_SET, static_cast<gint64>(start), GST_SEEK_TYPE_NONE, -1);
  order.seqnum = gst_event_get_seqnum(seek);
  GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
    if (IsAligner(&item)) Expect(AlignerOf(GST_OBJECT(g_value_get_object(&item))), order);
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(it);
  return gst_element_send_event(pipeline, seek) != FALSE;
}

}  // namespace

bool AlignedSeekMayRetry(GstElement* pipeline) {
  if (pipeline == nullptr || !GST_IS_BIN(pipeline)) return false;
  bool searching = false;
  GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
    if (IsAligner(&item) && AlignerOf(GST_OBJECT(g_value_get_object(&item)))->state->searching) searching = true;
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(it);
  return searching;
}
