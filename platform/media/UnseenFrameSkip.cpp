#include "platform/media/UnseenFrameSkip.h"

#include <atomic>
#include <cstring>

namespace {

// FFmpeg's discard levels, as its decoders compare them: "nothing extra"
// and "non-reference frames".
constexpr gint kDiscardDefault = 0;
constexpr gint kDiscardNonReference = 8;

std::atomic<std::uint64_t> skippedFrames{0};

// The decoder's state as the probe last set it; the streaming thread's own.
struct SkipState {
  GParamSpec* property = nullptr;  // "skip-frame", owned by the class
  bool rawLevels = false;
  gint nonReference = kDiscardNonReference;
  gint current = kDiscardDefault;
  GstSegment segment;  // the last one that came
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

GstPadProbeReturn OnDecoderInput(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
  auto* state = static_cast<SkipState*>(data);
  GstElement* decoder = GST_PAD_PARENT(pad);
  if (decoder == nullptr) return GST_PAD_PROBE_OK;
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) != 0) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
      const GstSegment* segment = nullptr;
      gst_event_parse_segment(event, &segment);
      gst_segment_copy_into(segment, &state->segment);
    }
    return GST_PAD_PROBE_OK;
  }
  // A list's frames are decoded in full.
  const bool single = (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) != 0;
  GstBuffer* buffer = single ? GST_PAD_PROBE_INFO_BUFFER(info) : nullptr;
  const bool unseen = buffer != nullptr &&
                      EndsBeforeSegment(GST_BUFFER_PTS(buffer), GST_BUFFER_DURATION(buffer), state->segment);
  SetLevel(decoder, state, unseen ? state->nonReference : kDiscardDefault);
  if (unseen) NoteUnseenFrameSkipped();
  return GST_PAD_PROBE_OK;
}

void FreeState(gpointer data) { delete static_cast<SkipState*>(data); }

}  // namespace

void SkipUnseenFramesOf(GstElement* element) {
  GParamSpec* property = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "skip-frame");
  if (property == nullptr || (property->flags & G_PARAM_WRITABLE) == 0) return;
  auto* state = new SkipState;
  gst_segment_init(&state->segment, GST_FORMAT_UNDEFINED);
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
                                                  GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM);
  gst_pad_add_probe(input, types, &OnDecoderInput, state, &FreeState);
  gst_object_unref(input);
}

// With no length the decoder keeps a frame that starts before the segment,
// so it is decoded. Backwards the decoder keeps what it decodes.
bool EndsBeforeSegment(GstClockTime start, GstClockTime duration, const GstSegment& segment) {
  if (segment.format != GST_FORMAT_TIME || segment.rate <= 0 || !GST_CLOCK_TIME_IS_VALID(segment.start)) return false;
  if (!GST_CLOCK_TIME_IS_VALID(start) || !GST_CLOCK_TIME_IS_VALID(duration)) return false;
  return start + duration <= segment.start;
}

void NoteUnseenFrameSkipped() { ++skippedFrames; }

std::uint64_t UnseenFramesSkipped() { return skippedFrames.load(); }
