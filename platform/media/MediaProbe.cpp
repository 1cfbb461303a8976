/*
 * Reads facts from a media graph for callers that hold only an interface pointer, and sets its
 * seek resolution. Each entry point checks its pointers, then finds the concrete object behind the
 * interface. The frame, placement and amplitude probes cast directly to a graph or a renderer
 * filter, while the activity and seek functions ask through QueryInterface, so other interfaces of
 * the graph serve them too. Nothing is cached here.
 */
#include "platform/media/MediaProbe.h"

#include "platform/media/AudioRendererFilter.h"
#include "platform/media/FilterGraph.h"
#include "platform/media/SourceFilter.h"
#include "platform/media/StreamFacts.h"
#include "platform/media/VideoRendererFilter.h"

namespace {

// Null covers both an object of another kind and a renderer that is not connected, so callers
// report either as VFW_E_NOT_CONNECTED.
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
  // Gives back the reference QueryInterface took: the pointer returned is borrowed, and the caller
  // must not release it.
  builder->Release();
  return graph;
}

// `renderer` is used only when `object` is not itself a graph. Without a graph or source the
// result is 0, which leaves the frame's times unshifted.
GstClockTime FirstFrameTimeOf(IUnknown* object, VideoRendererFilter* renderer) {
  auto* graph = dynamic_cast<FilterGraph*>(object);
  if (graph == nullptr) graph = renderer->Graph();
  SourceFilter* source = graph != nullptr ? graph->Source() : nullptr;
  return source != nullptr ? source->FirstFrameTime() : 0;
}

AudioRendererFilter* AudioRendererOf(IUnknown* object) {
  if (auto* graph = dynamic_cast<FilterGraph*>(object)) {
    const auto renderers = graph->AudioRenderers();
    return renderers.empty() ? nullptr : renderers.front();
  }
  return dynamic_cast<AudioRendererFilter*>(object);
}

// The time on the stream's timeline, also for a frame that starts before its
// segment (the frame shown after a seek into its middle); false when it lies
// before the timeline's start.
bool StreamTime(const GstSegment& segment, guint64 position, guint64* time) {
  // GStreamer answers -1 for a time before zero and still stores its magnitude, so only 1 means
  // that `time` can be used.
  return gst_segment_to_stream_time_full(&segment, GST_FORMAT_TIME, position, time) == 1;
}

}  // namespace

// `frame` is written only after the last check, so a failed call leaves it as it was.
HRESULT GetShownFrame(IUnknown* graphOrRenderer, ShownFrame* frame) {
  if (graphOrRenderer == nullptr || frame == nullptr) return E_POINTER;
  VideoRendererFilter* renderer = VideoRendererOf(graphOrRenderer);
  if (renderer == nullptr) return VFW_E_NOT_CONNECTED;
  GstPtr<GstSample> sample(renderer->Output().LastSample());
  if (sample == nullptr) return E_FAIL;
  // Buffer and segment belong to the sample, so `sample` must outlive their use below.
  GstBuffer* buffer = gst_sample_get_buffer(sample.get());
  const GstSegment* segment = gst_sample_get_segment(sample.get());
  if (buffer == nullptr || segment == nullptr || !GST_BUFFER_PTS_IS_VALID(buffer)) return E_FAIL;
  // The frame's own time stamps: after a seek the layer hands the frame on
  // whole, with its length up to the next frame's start.
  const GstClockTime pts = GST_BUFFER_PTS(buffer);
  const GstClockTime length = GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0;
  guint64 start = 0;
  guint64 end = 0;
  if (!StreamTime(*segment, pts, &start) || !StreamTime(*segment, pts + length, &end)) return E_FAIL;
  // On the movie's own timeline, which starts at its first picture.
  const guint64 first = FirstFrameTimeOf(graphOrRenderer, renderer);
  // The times are unsigned, so a plain subtraction would wrap for a frame that starts before the
  // first picture. With `first` at 40 ms, a frame from 20 to 60 ms becomes 0 to 20 ms.
  start = start > first ? start - first : 0;
  end = end > first ? end - first : 0;
  frame->start = ToReferenceTime(static_cast<gint64>(start));
  // Taken between converted ends, not converted from the length, so that start plus duration meets
  // the converted start of a frame that follows directly.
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

HRESULT GetPictureKeepsToItsPlace(IUnknown* graphOrRenderer) {
  if (graphOrRenderer == nullptr) return E_POINTER;
  VideoRendererFilter* renderer = VideoRendererOf(graphOrRenderer);
  if (renderer == nullptr) return VFW_E_NOT_CONNECTED;
  // S_FALSE is also a success code, so callers must compare with S_OK.
  return renderer->Output().KeepsToItsPlace() ? S_OK : S_FALSE;
}

HRESULT GetGraphActivity(IUnknown* graphOrPart, GraphActivity* activity) {
  if (graphOrPart == nullptr || activity == nullptr) return E_POINTER;
  FilterGraph* graph = GraphOf(graphOrPart);
  if (graph == nullptr) return E_NOINTERFACE;
  GstState current = GST_STATE_VOID_PENDING;
  // A timeout of 0 returns at once instead of waiting for a state change in progress; `stopped`
  // turns true only when NULL has been reached.
  gst_element_get_state(graph->Pipeline(), &current, nullptr, 0);
  activity->stopped = current == GST_STATE_NULL;
  activity->usesWindow = graph->UsesWindow();
  return S_OK;
}

HRESULT SetSeekResolution(IUnknown* graphOrPart, REFERENCE_TIME units) {
  if (graphOrPart == nullptr) return E_POINTER;
  if (units < 0) return E_INVALIDARG;
  FilterGraph* graph = GraphOf(graphOrPart);
  if (graph == nullptr) return E_NOINTERFACE;
  graph->Seeking().SetResolution(units);
  return S_OK;
}

HRESULT GetPipelineSeekCount(IUnknown* graphOrPart, int* seeks) {
  if (graphOrPart == nullptr || seeks == nullptr) return E_POINTER;
  FilterGraph* graph = GraphOf(graphOrPart);
  if (graph == nullptr) return E_NOINTERFACE;
  *seeks = graph->Seeking().PipelineSeeks();
  return S_OK;
}
