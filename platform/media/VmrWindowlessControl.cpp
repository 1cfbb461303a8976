/*
 * Translates calls on either windowless control interface into calls on the owning filter and
 * returns the filter's result. The class adds no state of its own, so what a caller sets through
 * one interface is seen by whatever else uses that filter.
 */
#include "platform/media/VmrWindowlessControl.h"

#include "platform/media/StreamFacts.h"
#include "platform/media/VideoRendererFilter.h"

template <class Interface>
VmrWindowlessControl<Interface>::VmrWindowlessControl(VideoRendererFilter* filter)
    : TearOff<Interface, VideoRendererFilter>(filter) {}

template <class Interface>
HRESULT VmrWindowlessControl<Interface>::SetVideoClippingWindow(HWND window) {
  return this->owner()->SetClippingWindow(window);
}

template <class Interface>
HRESULT VmrWindowlessControl<Interface>::SetAspectRatioMode(DWORD mode) {
  static_assert(VMR_ARMODE_LETTER_BOX == VMR9ARMode_LetterBox);
  // Every mode other than letter box, unknown values included, arrives as false; none is rejected
  // here.
  return this->owner()->SetAspectMode(mode == VMR_ARMODE_LETTER_BOX);
}

template <class Interface>
HRESULT VmrWindowlessControl<Interface>::SetVideoPosition(const RECT*, const RECT* destination) {
  // The source rectangle is dropped, so a caller cannot crop with it. A null destination is passed
  // on for the filter to judge.
  return this->owner()->PlaceVideo(destination);
}

template <class Interface>
HRESULT VmrWindowlessControl<Interface>::RepaintVideo(HWND, HDC) {
  return this->owner()->Repaint();
}

template <class Interface>
HRESULT VmrWindowlessControl<Interface>::DisplayModeChanged() {
  return this->owner()->Repaint();
}

template <class Interface>
HRESULT VmrWindowlessControl<Interface>::GetNativeVideoSize(long* width, long* height, long* aspectWidth,
                                                            long* aspectHeight) {
  VideoFacts facts;
  const HRESULT hr = this->owner()->NativeSize(&facts);
  // On failure none of the caller's variables is written.
  if (FAILED(hr)) return hr;
  if (width != nullptr) *width = facts.width;
  if (height != nullptr) *height = facts.height;
  // The pair is the stream size times its aspect factors, not reduced: 720x576 with 16:15 gives
  // 11520 and 8640, which is 4:3.
  if (aspectWidth != nullptr) *aspectWidth = static_cast<long>(facts.width) * facts.aspectNumerator;
  if (aspectHeight != nullptr) *aspectHeight = static_cast<long>(facts.height) * facts.aspectDenominator;
  return S_OK;
}

template class VmrWindowlessControl<IVMRWindowlessControl>;
template class VmrWindowlessControl<IVMRWindowlessControl9>;
