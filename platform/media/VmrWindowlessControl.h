// IVMRWindowlessControl and IVMRWindowlessControl9: placement and painting of
// a windowless video renderer in its window.
#pragma once

#include "platform/media/RefCounted.h"
#include "platform/media/RendererInterfaces.h"

class VideoRendererFilter;

template <class Interface>
class VmrWindowlessControl final : public TearOff<Interface, VideoRendererFilter> {
 public:
  explicit VmrWindowlessControl(VideoRendererFilter* filter);
  HRESULT SetVideoClippingWindow(HWND window) override;
  HRESULT SetAspectRatioMode(DWORD mode) override;
  // `source` has no effect; only `destination` reaches the filter.
  HRESULT SetVideoPosition(const RECT* source, const RECT* destination) override;
  // Both arguments are ignored, so a caller cannot redirect the painting to another window or
  // device context.
  HRESULT RepaintVideo(HWND window, HDC dc) override;
  // Does the same as RepaintVideo.
  HRESULT DisplayModeChanged() override;
  // Each pointer may be null when the caller doesn't want that value.
  HRESULT GetNativeVideoSize(long* width, long* height, long* aspectWidth, long* aspectHeight) override;
};
