// A picture that FFmpeg decoded, handed on as a GStreamer buffer.
//
// Wrapped, the buffer's memory is the picture's own planes, kept alive by a
// reference to the picture (FFmpeg decodes no later frame into a picture
// still referenced), read-only, with a video meta for FFmpeg's row padding:
// no copy. Copied, it fills a buffer of the usual layout, for a renderer that
// cannot read the padding.
#pragma once

#include <gst/gst.h>
#include <gst/video/video.h>

extern "C" {
#include <libavutil/frame.h>
}

// The GStreamer format of FFmpeg's pixel format, for the formats that H.264
// and HEVC decode to; GST_VIDEO_FORMAT_UNKNOWN for any other.
GstVideoFormat GstFormatOfAvPixels(int avFormat);

// A new buffer over the picture's planes, laid out as `info` says (its
// format, width and height must be the picture's); nullptr when the picture
// cannot be wrapped (rows stored bottom up).
GstBuffer* WrapAvFrame(const AVFrame* picture, const GstVideoInfo& info);

// Copies the picture into `buffer`, laid out as `info` says.
bool CopyAvFrame(const AVFrame* picture, GstBuffer* buffer, const GstVideoInfo& info);
