// What VMR7 and VMR9 share. They differ only in the class id, the filter name
// and the versions of their interfaces, which Traits gives:
//   Config, Control         the configuration and windowless control interfaces
//   ConfigIid, ControlIid   their interface ids
//   Clsid, FilterName       the renderer's class and its name in the graph
//   WindowlessMode, LetterBoxMode
// The wrapper has video while it holds the windowless control.
#pragma once

#include "movie/BaseVideoRenderer.h"
#include "platform/media/RendererInterfaces.h"

template <class Traits>
class VmrRenderer : public BaseVideoRenderer {
 public:
  ~VmrRenderer() override;

  bool HasVideo() override { return control != nullptr; }
  HRESULT Install(IGraphBuilder* graph, HWND window) override;
  HRESULT DropIfUnconnected(IGraphBuilder* graph) override;
  HRESULT PlaceVideo(HWND window, const RECT* destination) override;
  HRESULT PaintVideo(HWND window, HDC dc) override;
  HRESULT OnDisplayChange() override;
  HRESULT GetNativeSize(long* width, long* height) override;

 protected:
  using BaseVideoRenderer::BaseVideoRenderer;

  typename Traits::Control* control = nullptr;  // owned
};

struct Vmr7Traits {
  using Config = IVMRFilterConfig;
  using Control = IVMRWindowlessControl;
  static constexpr const IID& ConfigIid = IID_IVMRFilterConfig;
  static constexpr const IID& ControlIid = IID_IVMRWindowlessControl;
  static constexpr const CLSID& Clsid = CLSID_VideoMixingRenderer;
  static constexpr const wchar_t* FilterName = L"VMR-7";
  static constexpr DWORD WindowlessMode = VMRMode_Windowless;
  static constexpr DWORD LetterBoxMode = VMR_ARMODE_LETTER_BOX;
};

struct Vmr9Traits {
  using Config = IVMRFilterConfig9;
  using Control = IVMRWindowlessControl9;
  static constexpr const IID& ConfigIid = IID_IVMRFilterConfig9;
  static constexpr const IID& ControlIid = IID_IVMRWindowlessControl9;
  static constexpr const CLSID& Clsid = CLSID_VideoMixingRenderer9;
  static constexpr const wchar_t* FilterName = L"VMR-9";
  static constexpr DWORD WindowlessMode = VMR9Mode_Windowless;
  static constexpr DWORD LetterBoxMode = VMR9ARMode_LetterBox;
};

extern template class VmrRenderer<Vmr7Traits>;
extern template class VmrRenderer<Vmr9Traits>;
