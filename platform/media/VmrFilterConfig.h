// IVMRFilterConfig and IVMRFilterConfig9 of a windowless video renderer: the
// windowless mode is the one mode offered, and choosing it probes the sink.
#pragma once

#include "platform/media/RefCounted.h"
#include "platform/media/RendererInterfaces.h"

class VideoRendererFilter;

template <class Interface>
class VmrFilterConfig final : public TearOff<Interface, VideoRendererFilter> {
 public:
  explicit VmrFilterConfig(VideoRendererFilter* filter);
  HRESULT SetRenderingMode(DWORD mode) override;
};
