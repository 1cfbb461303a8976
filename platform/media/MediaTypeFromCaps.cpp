/*
 * Describes a stream by its first caps structure; only video gets a heap block, which the caller
 * releases with FreeMediaType.
 */
#include "platform/media/MediaTypeFromCaps.h"

#include <cstdlib>
#include <new>

#include "platform/media/StreamFacts.h"

HRESULT FillMediaType(const GstCaps* caps, AM_MEDIA_TYPE* type) {
  if (type == nullptr) return E_POINTER;
  *type = AM_MEDIA_TYPE{};
  // Set before the checks, so a failed call also leaves a type without a block. The old contents
  // are overwritten, not released.
  type->formattype = FORMAT_None;
  if (caps == nullptr || gst_caps_get_size(caps) == 0) return E_UNEXPECTED;
  const char* name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
  if (g_str_has_prefix(name, "audio/")) {
    type->majortype = MEDIATYPE_Audio;
    return S_OK;
  }
  VideoFacts facts;
  if (!ReadVideoFacts(caps, &facts)) return S_OK;  // some other stream: no format

  type->majortype = MEDIATYPE_Video;
  // calloc matches the std::free in FreeMediaType. The placement new then applies the member
  // defaults, such as biPlanes = 1.
  void* block = std::calloc(1, sizeof(VIDEOINFOHEADER));
  if (block == nullptr) return E_OUTOFMEMORY;
  auto* info = new (block) VIDEOINFOHEADER{};
  info->rcSource = RECT{0, 0, facts.width, facts.height};
  info->rcTarget = info->rcSource;
  info->AvgTimePerFrame = FrameDuration(facts);
  info->bmiHeader.biWidth = facts.width;
  info->bmiHeader.biHeight = facts.height;
  type->formattype = FORMAT_VideoInfo;
  type->cbFormat = sizeof(VIDEOINFOHEADER);
  type->pbFormat = static_cast<BYTE*>(block);
  type->bFixedSizeSamples = TRUE;
  return S_OK;
}
