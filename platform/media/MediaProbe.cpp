#include "platform/media/MediaProbe.h"

#include "platform/media/AudioRendererFilter.h"
#include "platform/media/FilterGraph.h"
#include "platform/media/StreamFacts.h"
#include "platform/media/VideoRendererFilter.h"

namespace {

VideoRendererFilter* VideoRendererOf(IUnknown* object) {
  if (auto* graph = dynamic_cast<FilterGraph*>(object)) return graph->ConnectedVideoRenderer();
  auto* filter = dynamic_cast<VideoRendererFilter*>(object);
  return filter != nullptr && filter->IsConnected() ? filter : nullptr;
}

// The graph of a graph or of one of its interfaces (all answer for it).
FilterGraph* GraphOf(IUnknown* object) {
  IGraphBuilder* builder = nullptr;
  if (object->QueryInterface(IID_IGraphBuilder, reinterpret_cast<void**>(&builder)) != S_OK) return nullptr;
  auto* graph = dynamic_cast<FilterGraph*>(builder);
  builder->Release();
  return graph;
}

AudioRendererFilter* AudioRendererOf(IUnknown* object) {
  if (auto* graph = dynamic_cast<FilterGraph*>(object)) {
    const auto renderers = graph->AudioRenderers();
    return renderers.empty() ? nullptr : renderers.front();
  }
  return dynamic_cast<AudioRendererFilter*>(object);
}

// The length of one frame at the caps' frame rate, rounded to the
// nanosecond (40 000 000 at 25/1, 33 366 667 at 30000/1001); 0 when the caps
// give no fixed rate.
GstClockTime NominalFrameLength(GstCaps* caps) {
  if (caps == nullptr || gst_caps_get_size(caps) == 0) return 0;
  gint numerator = 0;
  gint denominator = 0;
  if (!gst_structure_get_fraction(gst_caps_get_structure(caps, 0), "framerate", &numerator, &denominator)) return 0;
  if (numerator <= 0 || denominator <= 0) return 0;
  return gst_util_uint64_scale_int_round(GST_SECOND, denominator, numerator);
}

// After an accurate seek the decoder cuts the first frame at the segment's
// start: its PTS becomes the seek target and its duration shrinks by as much,
// while its end stays the frame's own. A frame that starts exactly there and
// is shorter than a whole frame (by more than the nanosecond that rates like
// 30000/1001 lose to rounding) was cut. Example at 25 fps: a seek to 5.5 s
// shows the frame of 5.48..5.52 s as 5.5 + 0.02.
bool WasCutAtSegmentStart(const GstSegment& segment, GstClockTime pts, GstClockTime length,
                          GstClockTime nominal) {
  return nominal > 0 && length > 0 && pts == segment.start && length + 1 < nominal;
}

// The frame's own start: a whole frame before its end, never before 0.
guint64 FrameStartFromEnd(guint64 end, GstClockTime nominal) { return end > nominal ? end - nominal : 0; }

}  // namespace

HRESULT GetShownFrame(IUnknown* graphOrRenderer, ShownFrame* frame) {
  if (graphOrRenderer == nullptr || frame == nullptr) return E_POINTER;
  VideoRendererFilter* renderer = VideoRendererOf(graphOrRenderer);
  if (renderer == nullptr) return VFW_E_NOT_CONNECTED;
  GstPtr<GstSample> sample(renderer->Output().LastSample());
  if (sample == nullptr) return E_FAIL;
  GstBuffer* buffer = gst_sample_get_buffer(sample.get());
  const GstSegment* segment = gst_sample_get_segment(sample.get());
  if (buffer == nullptr || segment == nullptr || !GST_BUFFER_PTS_IS_VALID(buffer)) return E_FAIL;
  const GstClockTime pts = GST_BUFFER_PTS(buffer);
  const GstClockTime length = GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0;
  guint64 start = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts);
  const guint64 end = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts + length);
  if (start == GST_CLOCK_TIME_NONE || end == GST_CLOCK_TIME_NONE) return E_FAIL;
  // What is shown is the whole frame, also when the decoder cut its start.
  const GstClockTime nominal = NominalFrameLength(gst_sample_get_caps(sample.get()));
  if (WasCutAtSegmentStart(*segment, pts, length, nominal)) start = FrameStartFromEnd(end, nominal);
  frame->start = ToReferenceTime(static_cast<gint64>(start));
  frame->duration = ToReferenceTime(static_cast<gint64>(end)) - frame->start;
  return S_OK;
}

HRESULT GetOutputAmplitude(IUnknown* graphOrRenderer, double* amplitude) {
  if (graphOrRenderer == nullptr || amplitude == nullptr) return E_POINTER;
  AudioRendererFilter* renderer = AudioRendererOf(graphOrRenderer);
  if (renderer == nullptr) return E_NOINTERFACE;
  *amplitude = renderer->Amplitude();
  return S_OK;
}

HRESULT GetGraphActivity(IUnknown* graphOrPart, GraphActivity* activity) {
  if (graphOrPart == nullptr || activity == nullptr) return E_POINTER;
  FilterGraph* graph = GraphOf(graphOrPart);
  if (graph == nullptr) return E_NOINTERFACE;
  GstState current = GST_STATE_VOID_PENDING;
  gst_element_get_state(graph->Pipeline(), &current, nullptr, 0);
  activity->stopped = current == GST_STATE_NULL;
  activity->usesWindow = graph->UsesWindow();
  return S_OK;
}

HRESULT GetPipelineSeekCount(IUnknown* graphOrPart, int* seeks) {
  if (graphOrPart == nullptr || seeks == nullptr) return E_POINTER;
  FilterGraph* graph = GraphOf(graphOrPart);
  if (graph == nullptr) return E_NOINTERFACE;
  *seeks = graph->Seeking().PipelineSeeks();
  return S_OK;
}
