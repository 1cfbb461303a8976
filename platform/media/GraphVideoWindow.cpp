/*
 * Hands the owner window and the video's place on to the graph's connected renderer, and stores
 * style and visibility in fields. Each method looks the renderer up anew and fails without one, so
 * nothing set before a renderer is connected is kept for later.
 */
#include "platform/media/GraphVideoWindow.h"

#include "platform/media/FilterGraph.h"
#include "platform/media/VideoRendererFilter.h"

GraphVideoWindow::GraphVideoWindow(FilterGraph* graph) : TearOff(graph) {}

HRESULT GraphVideoWindow::put_Owner(HWND owner) {
  // The parameter hides the method owner(), hence the explicit this.
  VideoRendererFilter* renderer = this->owner()->ConnectedVideoRenderer();
  if (renderer == nullptr) return E_NOINTERFACE;
  renderer->Output().SetWindow(ResolveNativeWindow(owner));
  return S_OK;
}

HRESULT GraphVideoWindow::put_WindowStyle(long style) {
  if (owner()->ConnectedVideoRenderer() == nullptr) return E_NOINTERFACE;
  style_ = style;
  return S_OK;
}

HRESULT GraphVideoWindow::SetWindowPosition(long left, long top, long width, long height) {
  VideoRendererFilter* renderer = owner()->ConnectedVideoRenderer();
  if (renderer == nullptr) return E_NOINTERFACE;
  if (width < 0 || height < 0) return E_INVALIDARG;
  // A RECT holds edges, not a size: left 10 and width 320 give right 330.
  const RECT place{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + width),
                   static_cast<LONG>(top + height)};
  return renderer->PlaceVideo(&place);
}

HRESULT GraphVideoWindow::put_Visible(long visible) {
  if (owner()->ConnectedVideoRenderer() == nullptr) return E_NOINTERFACE;
  visible_ = visible;
  return S_OK;
}
