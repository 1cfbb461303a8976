/*
 * Hands a volume to the graph's audio renderers in turn, stopping at the first failure, and reads
 * it back from the first renderer alone.
 */
#include "platform/media/GraphAudio.h"

#include "platform/media/AudioRendererFilter.h"
#include "platform/media/FilterGraph.h"

GraphAudio::GraphAudio(FilterGraph* graph) : TearOff(graph) {}

HRESULT GraphAudio::put_Volume(long volume) {
  HRESULT hr = E_NOTIMPL;
  for (AudioRendererFilter* renderer : owner()->AudioRenderers()) {
    hr = renderer->SetVolume(volume);
    // Renderers already set keep the new volume.
    if (FAILED(hr)) return hr;
  }
  return hr;
}

HRESULT GraphAudio::get_Volume(long* volume) {
  if (volume == nullptr) return E_POINTER;
  const auto renderers = owner()->AudioRenderers();
  if (renderers.empty()) return E_NOTIMPL;
  *volume = renderers.front()->Volume();
  return S_OK;
}
