#include "platform/media/UnseenFrameSkip.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/media/FrameSuccession.h"
#include "platform/media/GroupLengths.h"
#include "platform/media/Mpeg4Stamps.h"
#include "platform/media/MpegStamps.h"

namespace {

// FFmpeg's discard levels, as its decoders compare them: "nothing extra"
// and "non-reference frames".
constexpr gint kDiscardDefault = 0;
constexpr gint kDiscardNonReference = 8;

std::atomic<std::uint64_t> skippedFrames{0};
std::atomic<std::uint64_t> leftOutFrames{0};
std::atomic<std::uint64_t> successorsNoted{0};

// A segment whose start the frames before can be measured against.
bool ForwardInTime(const GstSegment& segment) {
  return segment.format == GST_FORMAT_TIME && segment.rate > 0 && GST_CLOCK_TIME_IS_VALID(segment.start);
}

// Where the last few seeks show from (NoteSeekShowsFrom), by their events'
// sequence number.
struct ShownFrom {
  guint32 seqnum = GST_SEQNUM_INVALID;
  GstClockTime streamTime = GST_CLOCK_TIME_NONE;
  GstClockTime position = GST_CLOCK_TIME_NONE;
};
std::mutex shownFromLock;
std::array<ShownFrom, 16> shownFrom;
std::size_t nextShownFrom = 0;

ShownFrom ShownFromOf(guint32 seqnum) {
  std::lock_guard<std::mutex> hold(shownFromLock);
  for (const ShownFrom& seek : shownFrom) {
    if (seek.seqnum == seqnum && seqnum != GST_SEQNUM_INVALID) return seek;
  }
  return ShownFrom{};
}

// The decoder's state as the probe last set it; the streaming thread's own
// (the input pad's stream lock keeps frames and serialized events apart).
struct SkipState {
  GParamSpec* property = nullptr;  // "skip-frame", owned by the class
  bool rawLevels = false;
  gint nonReference = kDiscardNonReference;
  gint current = kDiscardDefault;
  // No frame that ends at or before it is shown: the last segment's start,
  // or later where its seek said so.
  GstClockTime unseenBefore = GST_CLOCK_TIME_NONE;
  // The seek's own position, where its seek said so: the bound for frames
  // that last exactly their length (UnseenBound).
  GstClockTime unseenBeforeExact = GST_CLOCK_TIME_NONE;
  // MPEG-1 and MPEG-2 (IsMpegVideo): their frames are stamped here first,
  // and the frames before the segment since the last key frame wait here
  // (ConsiderFrame).
  bool mpeg = false;
  MpegStamps mpegStamps;
  // MPEG-4 Part 2 (IsMpeg4Video): its frames are stamped here first too.
  bool mpeg4 = false;
  Mpeg4Stamps mpeg4Stamps;
  std::vector<GstBuffer*> held;
  enum class Stamps { Unknown, EveryFrame, NotEvery } stamps = Stamps::Unknown;
  int stampedFrames = 0;
  bool keyFrameSeen = false;  // since the last flush
  // Frames this probe sends on itself pass it without a second look, and at
  // the stream's end are decoded in full.
  bool passing = false;
  bool inFull = false;
  // Which MPEG frame is shown after which (ReportMpegSuccessionOf): the
  // watcher, set from the thread that links the decoder, and the starts of
  // the frames that entered the decoder since the last flush.
  std::mutex watchLock;
  std::shared_ptr<FrameSuccession> succession;
  std::function<void()> entered;
  std::vector<GstClockTime> enteredStarts;
  // How long MPEG groups of pictures last (ReportMpegGroupsOf), set from the
  // thread that links the decoder.
  std::shared_ptr<GroupLengths> groups;

  ~SkipState() { DropHeld(); }
  void DropHeld() {
    leftOutFrames += held.size();
    for (GstBuffer* buffer : held) gst_buffer_unref(buffer);
    held.clear();
  }
};

// The decoders of GStreamer 1.22's FFmpeg plugin list their "skip-frame"
// levels as 0, 1, 2 and 5 and hand the number as it is to FFmpeg, where
// non-reference frames are level 8: none of the listed levels discards
// anything. Later versions list FFmpeg's own levels by name ("non-ref").
// Either way the decoder stores the number and FFmpeg reads it for every
// frame it is given.
bool KnowLevels(GParamSpec* property, SkipState* state) {
  if (!G_IS_PARAM_SPEC_ENUM(property)) return false;
  GEnumClass* levels = G_PARAM_SPEC_ENUM(property)->enum_class;
  if (const GEnumValue* named = g_enum_get_value_by_nick(levels, "non-ref")) {
    state->nonReference = named->value;
    return true;
  }
  if (std::strcmp(g_type_name(G_PARAM_SPEC_VALUE_TYPE(property)), "GstLibAVVidDecSkipFrame") != 0) return false;
  // Only the 1.22 list, where the number reaches FFmpeg unchanged.
  const gint known[] = {0, 1, 2, 5};
  if (levels->n_values != G_N_ELEMENTS(known)) return false;
  for (guint i = 0; i < levels->n_values; ++i) {
    if (levels->values[i].value != known[i]) return false;
  }
  state->rawLevels = true;
  return true;
}

// The 1.22 list has no entry for the level wanted, and setting the property
// the usual way would bring it back to the default: the decoder's own
// setter takes the number as it is.
void SetLevel(GstElement* decoder, SkipState* state, gint level) {
  if (state->current == level) return;
  GValue value = G_VALUE_INIT;
  g_value_init(&value, G_PARAM_SPEC_VALUE_TYPE(state->property));
  g_value_set_enum(&value, level);
  if (state->rawLevels) {
    G_OBJECT_GET_CLASS(decoder)->set_property(G_OBJECT(decoder), state->property->param_id, &value, state->property);
  } else {
    g_object_set_property(G_OBJECT(decoder), state->property->name, &value);
  }
  g_value_unset(&value);
  state->current = level;
}

// Leaving out is only for streams whose every frame carries its own time
// stamp. Where some do not, the decoder counts them on from the last stamp it
// met, and a frame left out would take its stamp with it: the frames after
// it would be shown under other times. Such a stream shows itself by its
// first frame without a stamp (after MpegStamps); one counts as stamped
// throughout after a second's frames (at 25 fps) that all were.
constexpr int kStampedRun = 25;

void NoteStamp(GstBuffer* buffer, SkipState* state) {
  // Frames before the first key frame after a flush (a demuxer that starts
  // inside a group of pictures) cannot be decoded, stamped or not.
  if (!GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT)) state->keyFrameSeen = true;
  if (!state->keyFrameSeen) return;
  if (!GST_BUFFER_PTS_IS_VALID(buffer)) {
    state->stamps = SkipState::Stamps::NotEvery;
  } else if (state->stamps == SkipState::Stamps::Unknown && ++state->stampedFrames >= kStampedRun) {
    state->stamps = SkipState::Stamps::EveryFrame;
  }
}

// MPEG-1 and MPEG-2 whose pictures have all been whole frames shown for one
// frame length: each frame's stamp and length are its display interval.
bool ExactIntervals(const SkipState* state) { return state->mpeg && state->mpegStamps.EvenFrames(); }

// The time no frame that ends at or before is shown. The seek's lead (a frame
// and a half before its position) keeps whole a frame whose stamp or length
// falls short of its display interval; MPEG-1 and MPEG-2 frames that are all
// whole frames shown for one frame length have their interval exactly (their
// stamps come from their place in the group, MpegStamps.h), so for them it is
// the position itself: the B frame just before it is not decoded.
// GST_CLOCK_TIME_NONE while not every frame comes stamped (NoteStamp).
GstClockTime UnseenBound(const SkipState* state) {
  if (state->stamps != SkipState::Stamps::EveryFrame) return GST_CLOCK_TIME_NONE;
  if (ExactIntervals(state) && GST_CLOCK_TIME_IS_VALID(state->unseenBeforeExact)) return state->unseenBeforeExact;
  return state->unseenBefore;
}

bool Unseen(GstBuffer* buffer, const SkipState* state) {
  const GstClockTime bound = UnseenBound(state);
  return GST_CLOCK_TIME_IS_VALID(bound) && GST_BUFFER_PTS_IS_VALID(buffer) && GST_BUFFER_DURATION_IS_VALID(buffer) &&
         GST_BUFFER_PTS(buffer) + GST_BUFFER_DURATION(buffer) <= bound;
}

// A key frame that starts at or before the first frame shown, though it may
// end after it: the frame shown is this key frame or one after it.
bool KeyFrameStartingUnseen(GstBuffer* buffer, const SkipState* state) {
  const GstClockTime bound = UnseenBound(state);
  return GST_CLOCK_TIME_IS_VALID(bound) && !GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT) &&
         GST_BUFFER_PTS_IS_VALID(buffer) && GST_BUFFER_PTS(buffer) <= bound;
}

// The buffer time of `streamTime` when it lies after the segment's start,
// else the segment's start.
GstClockTime NotBefore(const GstSegment& segment, GstClockTime streamTime) {
  guint64 shown = 0;
  if (streamTime != GST_CLOCK_TIME_NONE &&
      gst_segment_position_from_stream_time_full(&segment, GST_FORMAT_TIME, streamTime, &shown) == 1 &&
      shown > segment.start) {
    return shown;
  }
  return segment.start;
}

// The segment's start, or the buffer time that its seek shows from when that
// is later (a demuxer that lands late is sought from further back); and the
// same for the seek's own position.
void NoteSegment(const GstSegment& segment, guint32 seqnum, SkipState* state) {
  state->unseenBefore = GST_CLOCK_TIME_NONE;
  state->unseenBeforeExact = GST_CLOCK_TIME_NONE;
  if (!ForwardInTime(segment)) return;
  const ShownFrom seek = ShownFromOf(seqnum);
  state->unseenBefore = NotBefore(segment, seek.streamTime);
  if (seek.position != GST_CLOCK_TIME_NONE) state->unseenBeforeExact = NotBefore(segment, seek.position);
}

std::shared_ptr<GroupLengths> GroupsOf(SkipState* state) {
  std::lock_guard<std::mutex> hold(state->watchLock);
  return state->groups;
}

// Each MPEG key frame, in decoding order, once stamped; frames that pass
// without that (SendWaitingOn) break the run.
void NoteGroups(GstBuffer* frame, SkipState* state) {
  if (!state->mpeg || GST_BUFFER_FLAG_IS_SET(frame, GST_BUFFER_FLAG_DELTA_UNIT)) return;
  if (const std::shared_ptr<GroupLengths> groups = GroupsOf(state)) groups->KeyFrameEntered(GST_BUFFER_PTS(frame));
}

void RestartGroups(SkipState* state) {
  if (const std::shared_ptr<GroupLengths> groups = GroupsOf(state)) groups->Restart();
}

// In MPEG-1 and MPEG-2 no frame refers to a frame before the last key frame
// (an I frame) ahead of it in decoding order, but for the B frames right after
// an I frame in an open group of pictures, which are shown before that I
// frame. So a group of pictures that ends before the seek's segment, where
// the next key frame, and the B frames that may refer back from it, are
// before the segment too, need not be decoded at all. A demuxer that starts
// a seek seconds early (the transport stream's starts 2.5 s before the time
// asked for) would otherwise have the decoder decode every key frame and P
// frame of those seconds. Whether the next key frame comes before the
// segment is known only once it comes, so frames before the segment wait:
// a key frame before the segment lets the ones before it go; any other
// frame, or event, sends them on into the decoder first, in their order.
// A key frame that starts before the segment but ends in it lets them go as
// well: the B frames that refer back across it are shown before it, so
// before the segment. Worked example, 40 ms frames, shown from 7.755 s: the
// program stream's demuxer started at 7.18 s, inside the group whose I frame
// (7.26 s) it had passed; the next I frame, 7.74 to 7.78 s, holds the first
// time shown, and the eleven frames before it, which could only have been
// decoded without their references, are not decoded at all.
void ConsiderFrame(GstBuffer* frame, SkipState* state, std::vector<GstBuffer*>* going) {
  NoteStamp(frame, state);
  NoteGroups(frame, state);
  if (state->mpeg && Unseen(frame, state)) {
    if (!GST_BUFFER_FLAG_IS_SET(frame, GST_BUFFER_FLAG_DELTA_UNIT)) state->DropHeld();
    state->held.push_back(frame);
    return;
  }
  if (state->mpeg && KeyFrameStartingUnseen(frame, state)) state->DropHeld();
  going->insert(going->end(), state->held.begin(), state->held.end());
  state->held.clear();
  going->push_back(frame);
}

// Through this probe again, which sets each frame's level as it enters. The
// first flow that is not OK ends it (a flush: the frames that follow meet
// it too).
GstFlowReturn SendOn(GstPad* pad, SkipState* state, const std::vector<GstBuffer*>& frames, bool inFull) {
  state->passing = true;
  state->inFull = inFull;
  GstFlowReturn result = GST_FLOW_OK;
  for (GstBuffer* frame : frames) {
    if (result == GST_FLOW_OK) {
      result = gst_pad_chain(pad, frame);
    } else {
      gst_buffer_unref(frame);
    }
  }
  state->passing = false;
  state->inFull = false;
  return result;
}

// Enough for the frames a decoder holds between entering and coming out
// (two reference frames and the B frames between them).
constexpr std::size_t kEnteredStarts = 16;
// Stamps carried at 90 kHz and frame lengths kept in nanoseconds differ by a
// nanosecond or so (29.97 fps); frames lie tens of milliseconds apart.
constexpr GstClockTime kSameStart = GST_USECOND;

bool SameStart(GstClockTime a, GstClockTime b) { return (a > b ? a - b : b - a) <= kSameStart; }

// A frame enters the decoder: the frames shown right before and after it,
// if they have entered, are noted as its neighbours, and the watcher is told.
void NoteEntering(GstBuffer* frame, SkipState* state) {
  if (!state->mpeg) return;
  std::shared_ptr<FrameSuccession> succession;
  std::function<void()> entered;
  {
    std::lock_guard<std::mutex> hold(state->watchLock);
    succession = state->succession;
    entered = state->entered;
  }
  if (succession == nullptr) return;
  if (ExactIntervals(state) && GST_BUFFER_PTS_IS_VALID(frame) && GST_BUFFER_DURATION_IS_VALID(frame) &&
      GST_BUFFER_DURATION(frame) > 0) {
    const GstClockTime start = GST_BUFFER_PTS(frame);
    const GstClockTime length = GST_BUFFER_DURATION(frame);
    for (GstClockTime other : state->enteredStarts) {
      if (SameStart(other + length, start)) {
        succession->Follows(other, start);
        ++successorsNoted;
      }
      if (SameStart(start + length, other)) {
        succession->Follows(start, other);
        ++successorsNoted;
      }
    }
    if (state->enteredStarts.size() == kEnteredStarts) state->enteredStarts.erase(state->enteredStarts.begin());
    state->enteredStarts.push_back(start);
  }
  if (entered) entered();
}

void SetLevelFor(GstElement* decoder, GstBuffer* frame, SkipState* state) {
  const bool unseen = !state->inFull && Unseen(frame, state);
  SetLevel(decoder, state, unseen ? state->nonReference : kDiscardDefault);
  if (unseen) NoteUnseenFrameSkipped();
  NoteEntering(frame, state);
}

// Frames still waiting go on ahead of any other item of the stream. At the
// end, the last group is the one a seek past the last frame shows the end
// of: decoded in full, as the last frame may be a B frame.
void SendWaitingOn(GstPad* pad, SkipState* state, bool atEnd) {
  std::vector<GstBuffer*> going;
  going.swap(state->held);
  const std::size_t stamped = going.size();
  state->mpegStamps.Drain(&going);
  state->mpeg4Stamps.Drain(&going);
  for (std::size_t i = stamped; i < going.size(); ++i) NoteStamp(going[i], state);
  if (going.empty()) return;
  RestartGroups(state);
  SendOn(pad, state, going, atEnd);
}

void OnDecoderEvent(GstPad* pad, GstEvent* event, SkipState* state) {
  switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_FLUSH_START:
      return;  // not in the stream's order: the flush's stop drops them
    case GST_EVENT_FLUSH_STOP: {
      state->mpegStamps.Reset();
      state->mpeg4Stamps.Reset();
      state->DropHeld();
      state->keyFrameSeen = false;
      state->enteredStarts.clear();
      RestartGroups(state);
      std::lock_guard<std::mutex> hold(state->watchLock);
      if (state->succession != nullptr) state->succession->Restart();
      return;
    }
    case GST_EVENT_TAG:
      // Tags say nothing of the frames around them, and MPEG's parser sends
      // one whenever a variable bit rate moves: sending the frames waiting on
      // before it, unstamped, gave a group's I frame its decoding time, three
      // frames early, and a seek to the frames before it showed it.
      return;
    default:
      break;
  }
  if ((gst_event_type_get_flags(GST_EVENT_TYPE(event)) & GST_EVENT_TYPE_SERIALIZED) != 0) {
    SendWaitingOn(pad, state, GST_EVENT_TYPE(event) == GST_EVENT_EOS);
  }
  if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
    state->stamps = SkipState::Stamps::Unknown;
    state->stampedFrames = 0;
    RestartGroups(state);
  } else if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    state->mpeg = IsMpegVideo(caps);
    state->mpeg4 = IsMpeg4Video(caps);
  } else if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    NoteSegment(*segment, gst_event_get_seqnum(event), state);
  }
}

GstPadProbeReturn OnDecoderInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  auto* state = static_cast<SkipState*>(data);
  GstElement* decoder = GST_PAD_PARENT(pad);
  if (decoder == nullptr) return GST_PAD_PROBE_OK;
  if ((GST_PAD_PROBE_INFO_TYPE(info) & (GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH)) != 0) {
    OnDecoderEvent(pad, GST_PAD_PROBE_INFO_EVENT(info), state);
    return GST_PAD_PROBE_OK;
  }
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) == 0) {
    // A list's frames are decoded in full, after those waiting.
    SendWaitingOn(pad, state, false);
    SetLevel(decoder, state, kDiscardDefault);
    return GST_PAD_PROBE_OK;
  }
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  if (state->passing) {
    SetLevelFor(decoder, buffer, state);
    return GST_PAD_PROBE_OK;
  }
  // The probe owns the frame from here: it stamps, waits or goes on.
  std::vector<GstBuffer*> ready;
  if (state->mpeg) {
    state->mpegStamps.Enter(buffer, &ready);
  } else if (state->mpeg4) {
    state->mpeg4Stamps.Enter(buffer, &ready);
  } else {
    ready.push_back(buffer);
  }
  std::vector<GstBuffer*> going;
  for (GstBuffer* frame : ready) ConsiderFrame(frame, state, &going);
  if (going.size() == 1) {  // most often the frame that came, as it came
    GST_PAD_PROBE_INFO_DATA(info) = going.front();
    SetLevelFor(decoder, going.front(), state);
    return GST_PAD_PROBE_OK;
  }
  GST_PAD_PROBE_INFO_FLOW_RETURN(info) = going.empty() ? GST_FLOW_OK : SendOn(pad, state, going, false);
  return GST_PAD_PROBE_HANDLED;
}

void FreeState(gpointer data) { delete static_cast<SkipState*>(data); }

}  // namespace

// The probe's state, kept on the decoder for ReportMpegSuccessionOf; the
// probe, and so the state, lives as long as the decoder's input pad.
constexpr const char* kStateKey = "velta-unseen-frame-skip";

void SkipUnseenFramesOf(GstElement* element) {
  GParamSpec* property = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "skip-frame");
  if (property == nullptr || (property->flags & G_PARAM_WRITABLE) == 0) return;
  auto* state = new SkipState;
  state->property = property;
  if (!KnowLevels(property, state)) {
    delete state;
    return;
  }
  GstPad* input = gst_element_get_static_pad(element, "sink");
  if (input == nullptr) {
    delete state;
    return;
  }
  const auto types = static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                                  GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH);
  gst_pad_add_probe(input, types, &OnDecoderInput, state, &FreeState);
  gst_object_unref(input);
  g_object_set_data(G_OBJECT(element), kStateKey, state);
}

namespace {

// The probe's state on `element`; nullptr when it has no probe.
SkipState* ProbeStateOf(GstElement* element) {
  return element != nullptr ? static_cast<SkipState*>(g_object_get_data(G_OBJECT(element), kStateKey)) : nullptr;
}

}  // namespace

bool ReportMpegSuccessionOf(GstElement* element, std::shared_ptr<FrameSuccession> succession,
                            std::function<void()> entered) {
  SkipState* state = ProbeStateOf(element);
  if (state == nullptr) return false;
  std::lock_guard<std::mutex> hold(state->watchLock);
  state->succession = std::move(succession);
  state->entered = std::move(entered);
  return true;
}

bool ReportMpegGroupsOf(GstElement* element, std::shared_ptr<GroupLengths> groups) {
  SkipState* state = ProbeStateOf(element);
  if (state == nullptr) return false;
  std::lock_guard<std::mutex> hold(state->watchLock);
  state->groups = std::move(groups);
  return true;
}

// With no length the decoder keeps a frame that starts before the segment,
// so it is decoded. Backwards the decoder keeps what it decodes.
bool EndsBeforeSegment(GstClockTime start, GstClockTime duration, const GstSegment& segment) {
  if (!ForwardInTime(segment)) return false;
  if (!GST_CLOCK_TIME_IS_VALID(start) || !GST_CLOCK_TIME_IS_VALID(duration)) return false;
  return start + duration <= segment.start;
}

void NoteSeekShowsFrom(guint32 seqnum, GstClockTime streamTime, GstClockTime position) {
  std::lock_guard<std::mutex> hold(shownFromLock);
  shownFrom[nextShownFrom] = ShownFrom{seqnum, streamTime, position};
  nextShownFrom = (nextShownFrom + 1) % shownFrom.size();
}

void NoteUnseenFrameSkipped() { ++skippedFrames; }

std::uint64_t UnseenFramesSkipped() { return skippedFrames.load(); }

std::uint64_t UnseenFramesLeftOut() { return leftOutFrames.load(); }

std::uint64_t MpegSuccessorsNoted() { return successorsNoted.load(); }
