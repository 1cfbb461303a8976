// Interfaces of the filter graph and of its filters and pins.
#pragma once

#include "platform/media/MediaTypes.h"
#include "platform/media/Unknown.h"

class IPin : public IUnknown {
 public:
  // The connected pin, with a reference; VFW_E_NOT_CONNECTED when unconnected.
  virtual HRESULT ConnectedTo(IPin** peer) = 0;
  // The connection's media type; free it with FreeMediaType. VFW_E_NOT_CONNECTED
  // when unconnected.
  virtual HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT QueryDirection(PIN_DIRECTION* direction) = 0;
};

class IEnumPins : public IUnknown {
 public:
  // Hands out up to count pins, each with a reference; S_FALSE when fewer
  // were left. fetched may be null when count is 1.
  virtual HRESULT Next(ULONG count, IPin** pins, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
};

class IBaseFilter : public IUnknown {
 public:
  virtual HRESULT EnumPins(IEnumPins** out) = 0;
};

class IGraphBuilder : public IUnknown {
 public:
  virtual HRESULT AddFilter(IBaseFilter* filter, const wchar_t* name) = 0;
  virtual HRESULT RemoveFilter(IBaseFilter* filter) = 0;
  // Builds a complete graph for the file: S_OK when every stream plays,
  // VFW_S_PARTIAL_RENDER when some do, a failure when none does.
  virtual HRESULT RenderFile(const wchar_t* file, const wchar_t* playList) = 0;
  // A source filter whose output pins are the file's decoded streams.
  virtual HRESULT AddSourceFilter(const wchar_t* file, const wchar_t* filterName,
                                  IBaseFilter** out) = 0;
};

class IFilterGraph2 : public IGraphBuilder {
 public:
  virtual HRESULT RenderEx(IPin* pin, DWORD flags, DWORD* context) = 0;
};

class IMediaControl : public IUnknown {
 public:
  virtual HRESULT Run() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Stop() = 0;
  // Pauses until the current frame is shown, then reports the graph stopped.
  virtual HRESULT StopWhenReady() = 0;
  // Waits up to msTimeout for a pending change; VFW_S_STATE_INTERMEDIATE when
  // it is still under way.
  virtual HRESULT GetState(long msTimeout, OAFilterState* state) = 0;
};

class IMediaEventEx : public IUnknown {
 public:
  // Takes the oldest queued event; E_ABORT when none came within msTimeout.
  virtual HRESULT GetEvent(long* code, LONG_PTR* param1, LONG_PTR* param2, long msTimeout) = 0;
  virtual HRESULT FreeEventParams(long code, LONG_PTR param1, LONG_PTR param2) = 0;
  // Every event queued from now on posts (message, 0, instance) to the window;
  // a null window stops the posts.
  virtual HRESULT SetNotifyWindow(HWND window, long message, LONG_PTR instance) = 0;
};

class IMediaSeeking : public IUnknown {
 public:
  virtual HRESULT GetCapabilities(DWORD* capabilities) = 0;
  virtual HRESULT GetDuration(LONGLONG* duration) = 0;
  virtual HRESULT GetCurrentPosition(LONGLONG* current) = 0;
  virtual HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) = 0;
  virtual HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                               DWORD stopFlags) = 0;
};

class IBasicAudio : public IUnknown {
 public:
  // Attenuation in hundredths of a decibel: 0 is full, -10000 silence.
  virtual HRESULT put_Volume(long volume) = 0;
  virtual HRESULT get_Volume(long* volume) = 0;
};

class IBasicVideo : public IUnknown {
 public:
  virtual HRESULT GetVideoSize(long* width, long* height) = 0;
  virtual HRESULT get_AvgTimePerFrame(REFTIME* seconds) = 0;
};

class IVideoWindow : public IUnknown {
 public:
  virtual HRESULT put_Owner(HWND owner) = 0;
  virtual HRESULT put_WindowStyle(long style) = 0;
  virtual HRESULT SetWindowPosition(long left, long top, long width, long height) = 0;
  virtual HRESULT put_Visible(long visible) = 0;
};
