// IMFGetService of the enhanced video renderer: the way to its display control.
#pragma once

#include "platform/media/RefCounted.h"
#include "platform/media/RendererInterfaces.h"

class VideoRendererFilter;

class EvrGetService final : public TearOff<IMFGetService, VideoRendererFilter> {
 public:
  explicit EvrGetService(VideoRendererFilter* filter);
  HRESULT GetService(REFGUID service, REFIID iid, void** out) override;
};
