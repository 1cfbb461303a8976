/*
 * Adds the Enhanced Video Renderer to a graph and drives its picture through the display control.
 * Install sets the filter and display pointers together, only once every step has succeeded, and
 * DropIfUnconnected releases them together. Without a display, placing and painting succeed as
 * no-ops, while GetNativeSize fails.
 */
#include "movie/EVR.h"

#include "movie/GraphUtilities.h"
#include "movie/SafeRelease.h"
#include "platform/core/WindowGeometry.h"

EVR::~EVR() {
  SafeRelease(filter);  // the filter first, then the display
  SafeRelease(display);
}

HRESULT EVR::Install(IGraphBuilder* graph, HWND window) {
  IBaseFilter* added = nullptr;
  HRESULT hr = AddFilterByClsid(graph, CLSID_EnhancedVideoRenderer, L"EVR", &added);
  if (FAILED(hr)) return hr;
  IMFGetService* service = nullptr;
  IMFVideoDisplayControl* control = nullptr;
  hr = added->QueryInterface(IID_IMFGetService, reinterpret_cast<void**>(&service));
  if (SUCCEEDED(hr)) {
    hr = service->GetService(MR_VIDEO_RENDER_SERVICE, IID_IMFVideoDisplayControl,
                             reinterpret_cast<void**>(&control));
  }
  if (SUCCEEDED(hr)) hr = control->SetVideoWindow(window);
  // Keeps the picture's proportions inside the destination: a 4:3 picture in 1600x900 is drawn
  // 1200x900.
  if (SUCCEEDED(hr)) hr = control->SetAspectRatioMode(MFVideoARMode_PreservePicture);
  if (SUCCEEDED(hr)) {
    display = control;
    // The member now holds this reference; nulling the local keeps the release below from dropping
    // it.
    control = nullptr;
    filter = added;
    added = nullptr;
    hr = S_OK;
  }
  // A filter whose configuration failed stays in the graph, unkept.
  SafeRelease(control);
  SafeRelease(service);
  SafeRelease(added);
  return hr;
}

HRESULT EVR::DropIfUnconnected(IGraphBuilder* graph) {
  if (filter == nullptr) return S_OK;
  bool removed = false;
  const HRESULT hr = RemoveIfUnconnected(filter, graph, &removed);
  // The removed flag decides, not hr, so a filter still in the graph keeps both pointers.
  if (removed) {
    SafeRelease(filter);
    SafeRelease(display);
  }
  return hr;
}

HRESULT EVR::PlaceVideo(HWND window, const RECT* destination) {
  if (display == nullptr) return S_OK;
  RECT client;
  if (destination == nullptr) {
    GetClientRect(window, &client);
    destination = &client;
  }
  const MFVideoNormalizedRect wholePicture;  // 0, 0, 1, 1
  return display->SetVideoPosition(&wholePicture, destination);
}

HRESULT EVR::PaintVideo(HWND, HDC) {
  if (display == nullptr) return S_OK;
  return display->RepaintVideo();
}

HRESULT EVR::OnDisplayChange() { return S_OK; }

HRESULT EVR::GetNativeSize(long* width, long* height) {
  if (display == nullptr) return E_UNEXPECTED;
  if (width == nullptr || height == nullptr) return E_POINTER;
  SIZE picture;
  SIZE aspect;
  const HRESULT hr = display->GetNativeVideoSize(&picture, &aspect);
  // The outputs stay untouched unless the call returns exactly S_OK.
  if (hr == S_OK) {
    *width = picture.cx;
    *height = picture.cy;
  }
  return hr;
}
