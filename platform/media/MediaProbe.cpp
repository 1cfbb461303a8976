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

AudioRendererFilter* AudioRendererOf(IUnknown* object) {
  if (auto* graph = dynamic_cast<FilterGraph*>(object)) {
    const auto renderers = graph->AudioRenderers();
    return renderers.empty() ? nullptr : renderers.front();
  }
  return dynamic_cast<AudioRendererFilter*>(object);
}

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
  const guint64 start = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts);
  const guint64 end = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts + length);
  if (start == GST_CLOCK_TIME_NONE || end == GST_CLOCK_TIME_NONE) return E_FAIL;
  frame->start = ToReferenceTime(static_cast<gint64>(start));
  frame->duration = ToReferenceTime(static_cast<gint64>(end - start));
  return S_OK;
}

HRESULT GetOutputAmplitude(IUnknown* graphOrRenderer, double* amplitude) {
  if (graphOrRenderer == nullptr || amplitude == nullptr) return E_POINTER;
  AudioRendererFilter* renderer = AudioRendererOf(graphOrRenderer);
  if (renderer == nullptr) return E_NOINTERFACE;
  *amplitude = renderer->Amplitude();
  return S_OK;
}
