/*
 * Passes display calls on to the owning filter and keeps no state of its own; only the aspect size
 * is worked out here.
 */
#include "platform/media/EvrDisplayControl.h"

#include "platform/media/StreamFacts.h"
#include "platform/media/VideoRendererFilter.h"

EvrDisplayControl::EvrDisplayControl(VideoRendererFilter* filter) : TearOff(filter) {}

HRESULT EvrDisplayControl::SetVideoWindow(HWND window) { return owner()->SetClippingWindow(window); }

HRESULT EvrDisplayControl::SetAspectRatioMode(DWORD mode) {
  return owner()->SetAspectMode((mode & MFVideoARMode_PreservePicture) != 0);
}

// Only the destination counts; the source rectangle is not read.
HRESULT EvrDisplayControl::SetVideoPosition(const MFVideoNormalizedRect*, const RECT* destination) {
  return owner()->PlaceVideo(destination);
}

HRESULT EvrDisplayControl::RepaintVideo() { return owner()->Repaint(); }

HRESULT EvrDisplayControl::GetNativeVideoSize(SIZE* video, SIZE* aspect) {
  VideoFacts facts;
  const HRESULT hr = owner()->NativeSize(&facts);
  if (FAILED(hr)) return hr;
  if (video != nullptr) *video = SIZE{facts.width, facts.height};
  // Width and height are scaled by the two aspect terms and not reduced: 720x576 with 16 and 15
  // gives 11520x8640, which is 4:3.
  if (aspect != nullptr) {
    *aspect = SIZE{facts.width * facts.aspectNumerator, facts.height * facts.aspectDenominator};
  }
  return S_OK;
}
