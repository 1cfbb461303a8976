/*
 * Hands out the owning filter's display control, the one service and interface it knows; the
 * output is nulled first, so a refusal leaves no stale pointer.
 */
#include "platform/media/EvrGetService.h"

#include "platform/media/VideoRendererFilter.h"

EvrGetService::EvrGetService(VideoRendererFilter* filter) : TearOff(filter) {}

HRESULT EvrGetService::GetService(REFGUID service, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (service != MR_VIDEO_RENDER_SERVICE) return MF_E_UNSUPPORTED_SERVICE;
  if (iid != IID_IMFVideoDisplayControl) return E_NOINTERFACE;
  return HandOut<IMFVideoDisplayControl>(owner()->DisplayControl(), out);
}
