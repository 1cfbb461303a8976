/*
 * Maps a class id to a new object, returned as IUnknown. The four video renderer ids share one
 * class and differ only in the MediaOutput passed to it. Each object is converted through one
 * named interface, which settles the IUnknown base the caller gets.
 */
#include "platform/media/ClassFactory.h"

#include "platform/media/AudioRendererFilter.h"
#include "platform/media/FilterGraph.h"
#include "platform/media/VideoRendererFilter.h"

IUnknown* CreateMediaObject(REFCLSID clsid) {
  if (clsid == CLSID_FilterGraph) return static_cast<IFilterGraph2*>(new FilterGraph());
  if (clsid == CLSID_EnhancedVideoRenderer) return static_cast<IBaseFilter*>(new VideoRendererFilter(MediaOutput::EVR));
  if (clsid == CLSID_VideoMixingRenderer9) return static_cast<IBaseFilter*>(new VideoRendererFilter(MediaOutput::VMR9));
  if (clsid == CLSID_VideoMixingRenderer) return static_cast<IBaseFilter*>(new VideoRendererFilter(MediaOutput::VMR7));
  if (clsid == CLSID_VideoRenderer) return static_cast<IBaseFilter*>(new VideoRendererFilter(MediaOutput::Legacy));
  if (clsid == CLSID_DSoundRender) return static_cast<IBaseFilter*>(new AudioRendererFilter());
  return nullptr;
}
