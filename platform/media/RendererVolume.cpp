/*
 * Passes volume calls on to the owning filter and stores no level itself, so the filter's value is
 * the only one.
 */
#include "platform/media/RendererVolume.h"

#include "platform/media/AudioRendererFilter.h"

RendererVolume::RendererVolume(AudioRendererFilter* filter) : TearOff(filter) {}

HRESULT RendererVolume::put_Volume(long volume) { return owner()->SetVolume(volume); }

HRESULT RendererVolume::get_Volume(long* volume) {
  if (volume == nullptr) return E_POINTER;
  *volume = owner()->Volume();
  return S_OK;
}
