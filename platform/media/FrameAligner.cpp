#include "platform/media/FrameAligner.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/media/AvDecoder.h"
#include "platform/media/BinElements.h"
#include "platform/media/FrameSuccession.h"
#include "platform/media/GroupLengths.h"
#include "platform/media/IntraOnly.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/TransportAsk.h"
#include "platform/media/UnseenFrameSkip.h"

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
  bool askedLater = false;  // of a transport stream's demuxer (TransportAsk.h)
};

enum class Retry { None, Asked, Failed };

bool SeekAligned(GstElement* pipeline, SeekOrder order);

struct AlignerState {
  AlignedStream kind = AlignedStream::Video;
  std::mutex lock;   // guards pending (written by the seeking thread) and groups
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
  // After a decoder of key frames only: which frame follows which, known
  // before they are decoded. The thread that runs the chain is the one that
  // may act on it (the one feeding the decoder, for FFmpeg's decoders).
  // After our H.264, HEVC and VP9 decoder: which frame follows which, known as
  // each frame is handed on.
  std::shared_ptr<FrameSuccession> succession;
  std::atomic<bool> keyFramesOnly{false};
  std::atomic<GThread*> streamingThread{nullptr};
  // After the FFmpeg plugin's MPEG-1 and MPEG-2 decoders: how long the groups
  // of pictures last, from the probe on their input. Whether the graph reads
  // a transport stream (ReadsWithTransportDemuxer, asked once: 1 yes, 0 no),
  // and whether a seek asked later landed late, after which the graph's
  // seeks are asked as they come (TransportAsk.h).
  std::shared_ptr<GroupLengths> groups;
  std::atomic<int> transport{-1};
  std::atomic<bool> laterAsksLandLate{false};
  // How far after a seek's start the demuxer has started, at most (LandedLate).
  std::atomic<GstClockTime> landsLate{0};
  GstClockTime seekStart = GST_CLOCK_TIME_NONE;  // the last seek's segment start, as it came
  bool sawFrameAtOrBefore = false;               // since then, even one decoded without its references
  // The container stamps whole milliseconds (StampsInWholeMilliseconds), and
  // every frame so far came so (WholeMillisecondSlack).
  std::atomic<bool> millisecondContainer{false};
  bool wholeMilliseconds = true;
};

// Matroska and WebM stamp whole milliseconds, rounded to the nearest (a half
// up): at 23.976, 29.97 or 30 fps a frame's stamp lies up to half a
// millisecond after its true start, and a cue on that start (frame 2 at
// 29.97 fps: 66.733 ms, stamped 67) fell in the frame before. In such a
// stream, at a rate whose frames do not last whole milliseconds, a position
// up to half a millisecond before a frame's stamp counts as that frame's:
// the stamps say no more. Worked example: frame 228 of a 23.976 fps
// Matroska movie starts at 9509.5 ms and is stamped 9510 (its first frame at
// 0); its cue, 228 frames in, arrives as 9509.4999 ms and now shows it. At
// 25 fps the stamps are exact, and elsewhere a frame starts where its stamp
// says.
constexpr GstClockTime kStampSlack = static_cast<GstClockTime>(kRoundedStampSlack) * 100;

void NoteStamp(AlignerState& state, GstClockTime start) {
  if (start % GST_MSECOND != 0) state.wholeMilliseconds = false;
}

// Whether the frames of the caps' rate last a whole number of milliseconds;
// false without a rate.
bool WholeMillisecondFrames(GstPad* pad) {
  GstCaps* caps = gst_pad_get_current_caps(pad);
  if (caps == nullptr) return false;
  gint numerator = 0;
  gint denominator = 1;
  const bool rated = gst_caps_get_size(caps) > 0 &&
                     gst_structure_get_fraction(gst_caps_get_structure(caps, 0), "framerate", &numerator, &denominator);
  gst_caps_unref(caps);
  if (!rated || numerator <= 0 || denominator <= 0) return false;
  return (static_cast<guint64>(denominator) * 1000) % static_cast<guint64>(numerator) == 0;
}

GstClockTime WholeMillisecondSlack(const AlignerState& state, GstPad* input) {
  if (!state.millisecondContainer || !state.wholeMilliseconds) return 0;
  return WholeMillisecondFrames(input) ? 0 : kStampSlack;
}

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

// Calls `visit` with every aligner in the pipeline.
template <typename Visit>
void ForEachAligner(GstElement* pipeline, Visit visit) {
  VisitElementsIn(GST_BIN(pipeline), [&visit](GstElement* element) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(element, velta_frame_aligner_get_type())) visit(AlignerOf(GST_OBJECT(element)));
    return true;
  });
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
    ForEachAligner(pipeline, [](VeltaFrameAligner* aligner) { aligner->state->retry = Retry::Failed; });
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
GstEvent* Rebase(AlignerState& state, GstPad* input, GstEvent* event) {
  const GstSegment* incoming = nullptr;
  gst_event_parse_segment(event, &incoming);
  if (incoming->format != GST_FORMAT_TIME) return event;
  GstSegment segment;
  gst_segment_copy_into(incoming, &segment);
  state.seekStart = segment.start;
  state.sawFrameAtOrBefore = false;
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
    state.target = std::max<GstClockTime>(target, segment.start) + WholeMillisecondSlack(state, input);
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

// The start of the frame after the one held, when that frame has already
// entered the decoder and starts after the position: the held frame is the
// one shown, without waiting for the next one to be decoded.
GstClockTime KnownNextStart(const AlignerState& state) {
  if (state.succession == nullptr || state.held == nullptr) return GST_CLOCK_TIME_NONE;
  const GstClockTime next = state.succession->NextAfter(GST_BUFFER_PTS(state.held));
  return next != GST_CLOCK_TIME_NONE && next > state.target ? next : GST_CLOCK_TIME_NONE;
}

// A frame entered the decoder: it may be the one after the frame held. Only
// on the aligner's own streaming thread, where the held frame is.
void OnFrameEntered(VeltaFrameAligner* aligner) {
  AlignerState& state = *aligner->state;
  if (g_thread_self() != state.streamingThread.load() || !state.selecting) return;
  const GstClockTime next = KnownNextStart(state);
  // A push refused (a flush) reaches the decoder with its own next push.
  if (next != GST_CLOCK_TIME_NONE) PushHeld(aligner, next);
}

// A demuxer that started a seek late starts later seeks about as late, so
// they start that much earlier. Worked example: an MPEG program stream's
// demuxer finds a time by its packs' clock references, which run about half a
// second ahead of the pictures' time stamps, and starts at the next group of
// pictures from there. Asked for 2.94 s (a position of 3.06 s less the lead)
// it started at 3.34 s, 0.40 s late, and was sought again from 2.06 s. Every
// later seek starts 0.40 s earlier than its lead says; one that still lands
// late (the group of pictures fell otherwise) adds to it, up to the mux delay
// and a group of pictures, after which none does. A seek whose frames before
// the position were all decoded without their references did not land late
// (the demuxer started inside a group of pictures) and teaches nothing, and
// no demuxer is taken to be more than two seconds late: every second more
// could cost a group of pictures more per seek.
constexpr GstClockTime kMostLate = 2 * GST_SECOND;

void LandedLate(AlignerState& state, GstClockTime firstFrame) {
  if (state.sawFrameAtOrBefore || state.seekStart == GST_CLOCK_TIME_NONE || firstFrame <= state.seekStart) return;
  const GstClockTime late = std::min(firstFrame - state.seekStart, kMostLate);
  if (late > state.landsLate.load()) state.landsLate = late;
}

// A seek asked later than its start landed late by our own guess
// (TransportAsk.h), which teaches nothing of the demuxer; any other seek, by
// the demuxer's landing (LandedLate).
void NoteLandedLate(AlignerState& state, GstClockTime firstFrame) {
  if (!state.order.askedLater) {
    LandedLate(state, firstFrame);
    return;
  }
  if (state.laterAsksLandLate.exchange(true)) return;
  NoteLaterTransportAskLate();
}

GstFlowReturn OnChain(GstPad*, GstObject* parent, GstBuffer* buffer) {
  VeltaFrameAligner* aligner = AlignerOf(parent);
  AlignerState& state = *aligner->state;
  state.streamingThread = g_thread_self();
  // A frame the decoder cut at the seek's start is stamped with that start.
  if (GST_BUFFER_PTS_IS_VALID(buffer) && GST_BUFFER_PTS(buffer) != state.seekStart) {
    NoteStamp(state, GST_BUFFER_PTS(buffer));
  }
  if (!state.selecting || !GST_BUFFER_PTS_IS_VALID(buffer)) return gst_pad_push(aligner->srcPad, buffer);
  const GstClockTime start = GST_BUFFER_PTS(buffer);
  if (start <= state.target) {
    state.sawFrameAtOrBefore = true;
    DropHeld(state);
    // A picture decoded without its references (the demuxer started in
    // the middle of a group of pictures) is no picture of the movie: as if
    // the seek had landed late.
    if (GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_CORRUPTED)) {
      gst_buffer_unref(buffer);
      return GST_FLOW_OK;
    }
    state.held = buffer;
    const GstClockTime next = KnownNextStart(state);
    return next != GST_CLOCK_TIME_NONE ? PushHeld(aligner, next) : GST_FLOW_OK;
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
  NoteLandedLate(state, start);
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

// The element that feeds `pad`, through the ghost pads of the bins between.
GstElement* UpstreamElement(GstPad* pad) {
  GstPad* peer = gst_pad_get_peer(pad);
  while (peer != nullptr && GST_IS_GHOST_PAD(peer)) {
    GstPad* target = gst_ghost_pad_get_target(GST_GHOST_PAD(peer));
    gst_object_unref(peer);
    peer = target;
  }
  if (peer == nullptr) return nullptr;
  GstElement* element = gst_pad_get_parent_element(peer);
  gst_object_unref(peer);
  return element;
}

// A seek in a movie of key frames only starts at its position itself: the
// demuxer starts with the frame that holds it (no frame before it is
// decoded). The decoder would cut that frame at the segment's start, which
// moves the frame's start to the position; so the seek's segment reaches the
// decoder widened to start up to a second earlier, with the same stream
// times, and with the same running times (the offset makes up for the earlier
// start, so the decoder's lateness reckoning stays true). The aligner narrows
// it back as it arrives, before Rebase.
constexpr GstClockTime kWidening = GST_SECOND;

GstEvent* WidenSeekSegment(AlignerState& state, GstEvent* event) {
  {
    std::lock_guard<std::mutex> hold(state.lock);
    if (state.pending.seqnum == GST_SEQNUM_INVALID || gst_event_get_seqnum(event) != state.pending.seqnum) return event;
  }
  const GstSegment* incoming = nullptr;
  gst_event_parse_segment(event, &incoming);
  if (incoming->format != GST_FORMAT_TIME || incoming->rate <= 0 || incoming->offset != 0) return event;
  const GstClockTime earlier = std::min({incoming->start, incoming->time, kWidening});
  if (earlier == 0) return event;
  GstSegment segment;
  gst_segment_copy_into(incoming, &segment);
  segment.start -= earlier;
  segment.time -= earlier;
  segment.offset = earlier;
  segment.position = segment.start;
  GstEvent* widened = gst_event_new_segment(&segment);
  gst_event_set_seqnum(widened, gst_event_get_seqnum(event));
  gst_event_unref(event);
  return widened;
}

// The segment as the demuxer sent it, from one that WidenSeekSegment widened.
GstEvent* NarrowSeekSegment(const AlignerState& state, GstEvent* event) {
  const GstSegment* incoming = nullptr;
  gst_event_parse_segment(event, &incoming);
  if (!state.keyFramesOnly || incoming->format != GST_FORMAT_TIME || incoming->offset == 0) return event;
  GstSegment segment;
  gst_segment_copy_into(incoming, &segment);
  segment.start += segment.offset;
  segment.time += segment.offset;
  segment.position = segment.start;
  segment.offset = 0;
  GstEvent* narrowed = gst_event_new_segment(&segment);
  gst_event_set_seqnum(narrowed, gst_event_get_seqnum(event));
  gst_event_unref(event);
  return narrowed;
}

// A reference to the aligner `parent` for a callback to keep.
std::shared_ptr<GstObject> Kept(GstObject* parent) {
  return std::shared_ptr<GstObject>(GST_OBJECT(gst_object_ref(parent)),
                                    [](GstObject* object) { gst_object_unref(object); });
}

// OnFrameEntered for the aligner `parent`, which the callback keeps.
std::function<void()> EnteredCallback(GstObject* parent) {
  return [kept = Kept(parent)] { OnFrameEntered(AlignerOf(kept.get())); };
}

// Linked right after a decoder of key frames only, the video aligner watches
// that decoder's input: which frame enters after which, and its seek
// segments. Right after our H.264, HEVC and VP9 decoder, it is told which frame
// follows which by the decoder; right after the FFmpeg plugin's MPEG-1 and
// MPEG-2 decoders, by the probe on their input (UnseenFrameSkip.h).
GstPadLinkReturn OnSinkLinked(GstPad* pad, GstObject* parent, GstPad*) {
  VeltaFrameAligner* aligner = AlignerOf(parent);
  AlignerState& state = *aligner->state;
  if (state.kind != AlignedStream::Video || state.succession != nullptr) return GST_PAD_LINK_OK;
  GstElement* decoder = UpstreamElement(pad);
  if (decoder == nullptr) return GST_PAD_LINK_OK;
  auto told = std::make_shared<FrameSuccession>();
  if (ReportNextFramesOf(decoder, told)) {
    state.succession = std::move(told);
  } else if (DecodesKeyFramesOnly(decoder)) {
    state.succession = std::make_shared<FrameSuccession>();
    state.keyFramesOnly = true;
    // The watch keeps the aligner as long as the decoder's input pad lives.
    DecoderInputWatch watch;
    watch.frameEntered = EnteredCallback(parent);
    watch.segmentEntering = [kept = Kept(parent)](GstEvent* event) {
      return WidenSeekSegment(*AlignerOf(kept.get())->state, event);
    };
    WatchFrameSuccession(decoder, state.succession, std::move(watch));
  } else if (ReportMpegSuccessionOf(decoder, told, EnteredCallback(parent))) {
    state.succession = std::move(told);
    auto groups = std::make_shared<GroupLengths>();
    if (ReportMpegGroupsOf(decoder, groups)) {
      std::lock_guard<std::mutex> hold(state.lock);
      state.groups = std::move(groups);
    }
  }
  gst_object_unref(decoder);
  return GST_PAD_LINK_OK;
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
      event = NarrowSeekSegment(state, event);
      if (TakeOrderFor(state, event)) {
        state.retry = Retry::None;
        state.armed = true;
      }
      if (state.armed) {
        state.armed = false;
        event = Rebase(state, aligner->sinkPad, event);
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
        if (state.order.askedLater) NoteLandedLate(state, GST_CLOCK_TIME_NONE);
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
  gst_pad_set_link_function(aligner->sinkPad, &OnSinkLinked);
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

// The time to ask a transport stream's demuxer for, for a seek from `from`;
// GST_CLOCK_TIME_NONE when the seek is asked for `from` itself: no MPEG
// video aligner knows its groups' length, the graph reads no transport
// stream, or a seek asked later has landed late.
GstClockTime LaterTransportAskFor(GstElement* pipeline, GstClockTime from) {
  GstClockTime later = GST_CLOCK_TIME_NONE;
  ForEachAligner(pipeline, [pipeline, from, &later](VeltaFrameAligner* aligner) {
    AlignerState& state = *aligner->state;
    std::shared_ptr<GroupLengths> groups;
    {
      std::lock_guard<std::mutex> hold(state.lock);
      groups = state.groups;
    }
    if (groups == nullptr || state.laterAsksLandLate) return;
    const GstClockTime longest = groups->Longest();
    if (!GST_CLOCK_TIME_IS_VALID(longest)) return;
    if (state.transport < 0) state.transport = ReadsWithTransportDemuxer(pipeline) ? 1 : 0;
    if (state.transport == 1) later = LaterTransportAsk(from, longest);
  });
  return later;
}

bool SeekAligned(GstElement* pipeline, SeekOrder order) {
  // After a decoder of key frames only, the seek needs no lead
  // (WidenSeekSegment); a demuxer that lands late needs more (LandedLate).
  bool keyFramesOnly = false;
  GstClockTime landsLate = 0;
  ForEachAligner(pipeline, [&keyFramesOnly, &landsLate](VeltaFrameAligner* aligner) {
    if (aligner->state->keyFramesOnly) keyFramesOnly = true;
    landsLate = std::max(landsLate, aligner->state->landsLate.load());
  });
  // No frame that ends before the position less the lead is shown: the frame
  // shown holds the position, and the lead is at least a frame.
  const GstClockTime shownFrom = order.position - std::min(order.position, order.lead);
  if (!order.again) {
    order.lead = (keyFramesOnly ? 0 : order.lead) + landsLate;
    // Such a demuxer asked for the first frame's time starts late too: the
    // file's very start is where it was sought again from (AskToSeekAgain).
    if (landsLate > 0 && order.position <= order.earliest + order.lead) order.fromStart = true;
  }
  // Not before the first frame unless asked: a transport stream's demuxer
  // asked for a time before it gives a segment that puts its first frame at 0.
  GstClockTime start = order.position > order.earliest + order.lead ? order.position - order.lead : order.earliest;
  if (order.fromStart) start = 0;
  auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  order.askedLater = false;  // a seek asked for again is asked as it comes
  if (!order.again && !order.fromStart) {
    const GstClockTime later = LaterTransportAskFor(pipeline, start);
    if (later != GST_CLOCK_TIME_NONE) {
      start = later;
      flags = GST_SEEK_FLAG_FLUSH;  // its segment starts with the first frame read
      order.askedLater = true;
      NoteLaterTransportAsk();
    }
  }
  GstEvent* seek = gst_event_new_seek(1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, static_cast<gint64>(start),
                                      GST_SEEK_TYPE_NONE, -1);
  order.seqnum = gst_event_get_seqnum(seek);
  ForEachAligner(pipeline, [&order](VeltaFrameAligner* aligner) { Expect(aligner, order); });
  // Sought from earlier than the lead (the demuxer lands late), the frames in
  // between need not be decoded in full either. A seek asked for again (it
  // landed late after all) decodes its whole segment.
  if (!order.again) NoteSeekShowsFrom(order.seqnum, shownFrom, order.position);
  return gst_element_send_event(pipeline, seek) != FALSE;
}

}  // namespace

void StampsInWholeMilliseconds(GstElement* aligner) {
  if (aligner == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(aligner, velta_frame_aligner_get_type())) return;
  AlignerOf(GST_OBJECT(aligner))->state->millisecondContainer = true;
}

bool AlignedSeekMayRetry(GstElement* pipeline) {
  if (pipeline == nullptr || !GST_IS_BIN(pipeline)) return false;
  bool searching = false;
  ForEachAligner(pipeline, [&searching](VeltaFrameAligner* aligner) {
    if (aligner->state->searching) searching = true;
  });
  return searching;
}
