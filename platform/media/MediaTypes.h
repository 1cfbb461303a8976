// Plain types, flags and constants of the media interfaces.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/media/MediaGuids.h"

class IUnknown;

// Stream times in 100-nanosecond units (10 000 000 per second).
using REFERENCE_TIME = LONGLONG;
// Times in seconds, as IBasicVideo reports them.
using REFTIME = double;

// IMediaControl states.
using OAFilterState = long;
constexpr OAFilterState State_Stopped = 0;
constexpr OAFilterState State_Paused = 1;
constexpr OAFilterState State_Running = 2;

// IVideoWindow booleans.
constexpr long OATRUE = -1;
constexpr long OAFALSE = 0;

enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };

// IFilterGraph2::RenderEx: connect only to renderers already in the graph.
constexpr DWORD AM_RENDEREX_RENDERTOEXISTINGRENDERERS = 0x01;

// IMediaSeeking::SetPositions flags (the low two bits pick the kind).
constexpr DWORD AM_SEEKING_NoPositioning = 0x0;
constexpr DWORD AM_SEEKING_AbsolutePositioning = 0x1;
constexpr DWORD AM_SEEKING_RelativePositioning = 0x2;
constexpr DWORD AM_SEEKING_PositioningBitsMask = 0x3;

// IMediaSeeking::GetCapabilities bits.
constexpr DWORD AM_SEEKING_CanSeekAbsolute = 0x001;
constexpr DWORD AM_SEEKING_CanSeekForwards = 0x002;
constexpr DWORD AM_SEEKING_CanSeekBackwards = 0x004;
constexpr DWORD AM_SEEKING_CanGetCurrentPos = 0x008;
constexpr DWORD AM_SEEKING_CanGetStopPos = 0x010;
constexpr DWORD AM_SEEKING_CanGetDuration = 0x020;

// IMediaEventEx event codes.
constexpr long EC_COMPLETE = 1;
constexpr long EC_USERABORT = 2;
constexpr long EC_ERRORABORT = 3;

// Renderer configuration values.
constexpr DWORD VMRMode_Windowless = 0x2;
constexpr DWORD VMR9Mode_Windowless = 0x2;
constexpr DWORD VMR_ARMODE_NONE = 0;
constexpr DWORD VMR_ARMODE_LETTER_BOX = 1;
constexpr DWORD VMR9ARMode_None = 0;
constexpr DWORD VMR9ARMode_LetterBox = 1;
constexpr DWORD MFVideoARMode_None = 0;
constexpr DWORD MFVideoARMode_PreservePicture = 1;

// A source rectangle in fractions of the picture (0..1).
struct MFVideoNormalizedRect {
  float left = 0;
  float top = 0;
  float right = 1;
  float bottom = 1;
};

struct BITMAPINFOHEADER {
  DWORD biSize = sizeof(BITMAPINFOHEADER);
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

// Format block of FORMAT_VideoInfo.
struct VIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate = 0;
  DWORD dwBitErrorRate = 0;
  REFERENCE_TIME AvgTimePerFrame = 0;  // 100-ns units; 0 when the rate is not known
  BITMAPINFOHEADER bmiHeader;
};

// Format block of FORMAT_VideoInfo2 (this layer hands out FORMAT_VideoInfo;
// the type exists so that readers can accept both).
struct VIDEOINFOHEADER2 {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate = 0;
  DWORD dwBitErrorRate = 0;
  REFERENCE_TIME AvgTimePerFrame = 0;
  DWORD dwInterlaceFlags = 0;
  DWORD dwCopyProtectFlags = 0;
  DWORD dwPictAspectRatioX = 0;
  DWORD dwPictAspectRatioY = 0;
  DWORD dwControlFlags = 0;
  DWORD dwReserved2 = 0;
  BITMAPINFOHEADER bmiHeader;
};

struct AM_MEDIA_TYPE {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples = FALSE;
  BOOL bTemporalCompression = FALSE;
  ULONG lSampleSize = 0;
  GUID formattype;
  IUnknown* pUnk = nullptr;
  ULONG cbFormat = 0;
  BYTE* pbFormat = nullptr;  // allocated by the layer; FreeMediaType releases it
};

// Releases the format block (and the pUnk reference) of a media type that a
// pin filled in; the structure itself belongs to the caller.
void FreeMediaType(AM_MEDIA_TYPE& type);
