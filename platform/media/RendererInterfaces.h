// Configuration and placement interfaces of the windowless video renderers.
#pragma once

#include "platform/media/MediaTypes.h"
#include "platform/media/Unknown.h"

class IVMRFilterConfig : public IUnknown {
 public:
  virtual HRESULT SetRenderingMode(DWORD mode) = 0;
};

// Has the same method as IVMRFilterConfig but is an unrelated type: a pointer to one cannot stand
// in for the other, so each is asked for by its own interface id.
class IVMRFilterConfig9 : public IUnknown {
 public:
  virtual HRESULT SetRenderingMode(DWORD mode) = 0;
};

class IVMRWindowlessControl : public IUnknown {
 public:
  virtual HRESULT SetVideoClippingWindow(HWND window) = 0;
  virtual HRESULT SetAspectRatioMode(DWORD mode) = 0;
  // source may be null (the whole picture); destination in the window's
  // client coordinates, null for the whole window.
  virtual HRESULT SetVideoPosition(const RECT* source, const RECT* destination) = 0;
  virtual HRESULT RepaintVideo(HWND window, HDC dc) = 0;
  virtual HRESULT DisplayModeChanged() = 0;
  // Size and aspect are separate because pixels need not be square: a 720 x 576 picture may be
  // meant for 16:9.
  virtual HRESULT GetNativeVideoSize(long* width, long* height, long* aspectWidth,
                                     long* aspectHeight) = 0;
};

class IVMRWindowlessControl9 : public IUnknown {
 public:
  virtual HRESULT SetVideoClippingWindow(HWND window) = 0;
  virtual HRESULT SetAspectRatioMode(DWORD mode) = 0;
  virtual HRESULT SetVideoPosition(const RECT* source, const RECT* destination) = 0;
  virtual HRESULT RepaintVideo(HWND window, HDC dc) = 0;
  virtual HRESULT DisplayModeChanged() = 0;
  virtual HRESULT GetNativeVideoSize(long* width, long* height, long* aspectWidth,
                                     long* aspectHeight) = 0;
};

class IMFGetService : public IUnknown {
 public:
  // Takes two keys, the service and the interface wanted from it; out is untyped, so the caller's
  // pointer must match iid.
  virtual HRESULT GetService(REFGUID service, REFIID iid, void** out) = 0;
};

class IMFVideoDisplayControl : public IUnknown {
 public:
  virtual HRESULT SetVideoWindow(HWND window) = 0;
  virtual HRESULT SetAspectRatioMode(DWORD mode) = 0;
  // The source is in fractions of the picture, not pixels as in the VMR interfaces: its left half
  // is 0, 0, 0.5, 1 whatever the video's size.
  virtual HRESULT SetVideoPosition(const MFVideoNormalizedRect* source, const RECT* destination) = 0;
  // Gets no window or device context, so an implementation has to draw with the window given to
  // SetVideoWindow.
  virtual HRESULT RepaintVideo() = 0;
  virtual HRESULT GetNativeVideoSize(SIZE* video, SIZE* aspect) = 0;
};
