// IMFVideoDisplayControl of the enhanced video renderer: its window,
// placement, painting and native size.
#pragma once

#include "platform/media/RefCounted.h"
#include "platform/media/RendererInterfaces.h"

class VideoRendererFilter;

class EvrDisplayControl final : public TearOff<IMFVideoDisplayControl, VideoRendererFilter> {
 public:
  explicit EvrDisplayControl(VideoRendererFilter* filter);
  HRESULT SetVideoWindow(HWND window) override;
  HRESULT SetAspectRatioMode(DWORD mode) override;
  HRESULT SetVideoPosition(const MFVideoNormalizedRect* source, const RECT* destination) override;
  HRESULT RepaintVideo() override;
  HRESULT GetNativeVideoSize(SIZE* video, SIZE* aspect) override;
};
