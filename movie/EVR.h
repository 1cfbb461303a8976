// The enhanced video renderer ("EVR"), configured through its display control.
// Unlike the VMRs it keeps its filter only when the whole configuration
// succeeds, and a drop lets go of the filter too.
#pragma once

#include "movie/BaseVideoRenderer.h"
#include "platform/media/RendererInterfaces.h"

class EVR final : public BaseVideoRenderer {
 public:
  EVR() : BaseVideoRenderer("EVR") {}
  ~EVR() override;

  bool HasVideo() override { return display != nullptr; }
  HRESULT Install(IGraphBuilder* graph, HWND window) override;
  HRESULT DropIfUnconnected(IGraphBuilder* graph) override;
  HRESULT PlaceVideo(HWND window, const RECT* destination) override;
  HRESULT PaintVideo(HWND window, HDC dc) override;
  HRESULT OnDisplayChange() override;
  HRESULT GetNativeSize(long* width, long* height) override;

 private:
  IMFVideoDisplayControl* display = nullptr;  // owned
};
