// The media type a connection reports, made from the stream's caps.
#pragma once

#include <gst/gst.h>

#include "platform/media/MediaTypes.h"

// Video gets FORMAT_VideoInfo with a VIDEOINFOHEADER (size and
// AvgTimePerFrame); audio and other streams get no format block.
HRESULT FillMediaType(const GstCaps* caps, AM_MEDIA_TYPE* type);
