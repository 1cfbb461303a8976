/*
 * One template body serves both configuration interfaces and passes an accepted request to the
 * owning filter. The instantiations at the end emit the code for the two interfaces.
 */
#include "platform/media/VmrFilterConfig.h"

#include "platform/media/VideoRendererFilter.h"

template <class Interface>
VmrFilterConfig<Interface>::VmrFilterConfig(VideoRendererFilter* filter)
    : TearOff<Interface, VideoRendererFilter>(filter) {}

template <class Interface>
HRESULT VmrFilterConfig<Interface>::SetRenderingMode(DWORD mode) {
  // The single comparison below holds for both interfaces only while these constants are equal, so
  // a difference stops the build.
  static_assert(VMRMode_Windowless == VMR9Mode_Windowless);
  if (mode != VMRMode_Windowless) return E_INVALIDARG;
  return this->owner()->Configure();
}

template class VmrFilterConfig<IVMRFilterConfig>;
template class VmrFilterConfig<IVMRFilterConfig9>;
