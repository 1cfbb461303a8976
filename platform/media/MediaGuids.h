// Class, interface, format and service identifiers of the media layer. The
// names are the ones the players are written against; the values are our own
// and only need to be distinct from each other.
#pragma once

#include <cstdint>

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};
  friend bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }

namespace media_guid {
// Groups keep the numbers readable in a debugger: 1 interfaces, 2 classes,
// 3 media types and formats, 4 services.
constexpr GUID Make(std::uint16_t group, std::uint16_t number) {
  return GUID{0x56454C54u, group, number, {0x8E, 0x1A, 0x4D, 0x45, 0x44, 0x49, 0x41, 0x00}};
}
}  // namespace media_guid

inline constexpr GUID GUID_NULL{};

inline constexpr IID IID_IUnknown = media_guid::Make(1, 1);
inline constexpr IID IID_IGraphBuilder = media_guid::Make(1, 2);
inline constexpr IID IID_IFilterGraph2 = media_guid::Make(1, 3);
inline constexpr IID IID_IMediaControl = media_guid::Make(1, 4);
inline constexpr IID IID_IMediaEventEx = media_guid::Make(1, 5);
inline constexpr IID IID_IMediaSeeking = media_guid::Make(1, 6);
inline constexpr IID IID_IBasicAudio = media_guid::Make(1, 7);
inline constexpr IID IID_IBasicVideo = media_guid::Make(1, 8);
inline constexpr IID IID_IVideoWindow = media_guid::Make(1, 9);
inline constexpr IID IID_IBaseFilter = media_guid::Make(1, 10);
inline constexpr IID IID_IPin = media_guid::Make(1, 11);
inline constexpr IID IID_IEnumPins = media_guid::Make(1, 12);
inline constexpr IID IID_IVMRFilterConfig = media_guid::Make(1, 13);
inline constexpr IID IID_IVMRFilterConfig9 = media_guid::Make(1, 14);
inline constexpr IID IID_IVMRWindowlessControl = media_guid::Make(1, 15);
inline constexpr IID IID_IVMRWindowlessControl9 = media_guid::Make(1, 16);
inline constexpr IID IID_IMFGetService = media_guid::Make(1, 17);
inline constexpr IID IID_IMFVideoDisplayControl = media_guid::Make(1, 18);

inline constexpr CLSID CLSID_FilterGraph = media_guid::Make(2, 1);
inline constexpr CLSID CLSID_VideoMixingRenderer = media_guid::Make(2, 2);
inline constexpr CLSID CLSID_VideoMixingRenderer9 = media_guid::Make(2, 3);
inline constexpr CLSID CLSID_EnhancedVideoRenderer = media_guid::Make(2, 4);
inline constexpr CLSID CLSID_DSoundRender = media_guid::Make(2, 5);
// The renderer an automatic graph (RenderFile) picks for video.
inline constexpr CLSID CLSID_VideoRenderer = media_guid::Make(2, 6);

inline constexpr GUID MEDIATYPE_Video = media_guid::Make(3, 1);
inline constexpr GUID MEDIATYPE_Audio = media_guid::Make(3, 2);
inline constexpr GUID FORMAT_None = media_guid::Make(3, 3);
inline constexpr GUID FORMAT_VideoInfo = media_guid::Make(3, 4);
inline constexpr GUID FORMAT_VideoInfo2 = media_guid::Make(3, 5);

inline constexpr GUID MR_VIDEO_RENDER_SERVICE = media_guid::Make(4, 1);
