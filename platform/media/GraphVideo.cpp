/*
 * Answers for the size and frame time of the video from what the connected renderer reports. Both
 * getters read through ReadFacts and write their outputs only once it succeeds, so a failure
 * leaves the caller's values as they were.
 */
#include "platform/media/GraphVideo.h"

#include "platform/media/FilterGraph.h"
#include "platform/media/StreamFacts.h"
#include "platform/media/VideoRendererFilter.h"

namespace {

HRESULT ReadFacts(FilterGraph* graph, VideoFacts* facts) {
  VideoRendererFilter* renderer = graph->ConnectedVideoRenderer();
  if (renderer == nullptr) return VFW_E_NOT_CONNECTED;
  return renderer->NativeSize(facts);
}

}  // namespace

GraphVideo::GraphVideo(FilterGraph* graph) : TearOff(graph) {}

HRESULT GraphVideo::GetVideoSize(long* width, long* height) {
  if (width == nullptr || height == nullptr) return E_POINTER;
  VideoFacts facts;
  const HRESULT hr = ReadFacts(owner(), &facts);
  if (FAILED(hr)) return hr;
  *width = facts.width;
  *height = facts.height;
  return S_OK;
}

// The denominator becomes a double before the division: 25 frames per second give 0.04, where
// whole numbers would give 0.
HRESULT GraphVideo::get_AvgTimePerFrame(REFTIME* seconds) {
  if (seconds == nullptr) return E_POINTER;
  VideoFacts facts;
  const HRESULT hr = ReadFacts(owner(), &facts);
  if (FAILED(hr)) return hr;
  *seconds = facts.rateNumerator > 0 ? static_cast<double>(facts.rateDenominator) / facts.rateNumerator : 0.0;
  return S_OK;
}
