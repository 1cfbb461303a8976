/*
 * Puts a VMR filter into a graph in windowless mode and forwards placing, painting and display
 * changes to its control interface. Install sets that control only after every configuration step
 * has succeeded. Until then, and once DropIfUnconnected has removed the filter, those calls do
 * nothing and return S_OK, while GetNativeSize fails because it has no size to give.
 */
#include "movie/VmrRenderer.h"

#include "movie/GraphUtilities.h"
#include "movie/SafeRelease.h"
#include "platform/core/WindowGeometry.h"

template <class Traits>
VmrRenderer<Traits>::~VmrRenderer() {
  SafeRelease(control);  // the control first, then (in the base) the filter
}

template <class Traits>
HRESULT VmrRenderer<Traits>::Install(IGraphBuilder* graph, HWND window) {
  HRESULT hr = AddFilterByClsid(graph, Traits::Clsid, Traits::FilterName, &filter);
  if (FAILED(hr)) return hr;
  // The filter is kept from here on, also when its configuration fails.
  typename Traits::Config* config = nullptr;
  typename Traits::Control* windowless = nullptr;
  hr = filter->QueryInterface(Traits::ConfigIid, reinterpret_cast<void**>(&config));
  if (SUCCEEDED(hr)) hr = config->SetRenderingMode(Traits::WindowlessMode);
  if (SUCCEEDED(hr)) hr = filter->QueryInterface(Traits::ControlIid, reinterpret_cast<void**>(&windowless));
  if (SUCCEEDED(hr)) hr = windowless->SetVideoClippingWindow(window);
  if (SUCCEEDED(hr)) hr = windowless->SetAspectRatioMode(Traits::LetterBoxMode);
  if (SUCCEEDED(hr)) {
    control = windowless;
    // Ownership has moved to the member, so the release below must find null here.
    windowless = nullptr;
    // Other success codes, such as S_FALSE, are not passed on.
    hr = S_OK;
  }
  SafeRelease(windowless);
  SafeRelease(config);
  return hr;
}

template <class Traits>
HRESULT VmrRenderer<Traits>::DropIfUnconnected(IGraphBuilder* graph) {
  if (control == nullptr) return S_OK;
  IBaseFilter* renderer = nullptr;
  HRESULT hr = control->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&renderer));
  if (FAILED(hr)) return hr;
  bool removed = false;
  hr = RemoveIfUnconnected(renderer, graph, &removed);
  SafeRelease(renderer);
  // A filter that stays in the graph keeps its control, so HasVideo stays true.
  if (removed) SafeRelease(control);
  return hr;
}

template <class Traits>
HRESULT VmrRenderer<Traits>::PlaceVideo(HWND window, const RECT* destination) {
  if (control == nullptr) return S_OK;
  RECT client;
  // A null destination means the window's whole client area.
  if (destination == nullptr) {
    GetClientRect(window, &client);
    destination = &client;
  }
  return control->SetVideoPosition(nullptr, destination);  // null source: the whole picture
}

template <class Traits>
HRESULT VmrRenderer<Traits>::PaintVideo(HWND window, HDC dc) {
  if (control == nullptr) return S_OK;
  return control->RepaintVideo(window, dc);
}

template <class Traits>
HRESULT VmrRenderer<Traits>::OnDisplayChange() {
  if (control == nullptr) return S_OK;
  return control->DisplayModeChanged();
}

template <class Traits>
HRESULT VmrRenderer<Traits>::GetNativeSize(long* width, long* height) {
  if (control == nullptr) return E_UNEXPECTED;
  long aspectWidth = 0;
  long aspectHeight = 0;
  return control->GetNativeVideoSize(width, height, &aspectWidth, &aspectHeight);
}

// The member bodies are visible only here, so each Traits used elsewhere needs its instantiation
// in this list, matching the header's extern declarations.
template class VmrRenderer<Vmr7Traits>;
template class VmrRenderer<Vmr9Traits>;
