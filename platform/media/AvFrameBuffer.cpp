/*
 * Turns a picture decoded by FFmpeg into a GstBuffer, either by sharing its planes or by copying
 * its rows. A table pairs the pixel formats of the two libraries, and both ways rely on a
 * GstVideoInfo that agrees with the picture in format and size. Sharing leaves the row padding in
 * place, while copying follows the strides of the target buffer.
 */
#include "platform/media/AvFrameBuffer.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixfmt.h>
}

#include <cstddef>

namespace {

struct FormatPair {
  AVPixelFormat av;
  GstVideoFormat gst;
};

// Full-range ("J") formats are the same planes; the range goes in the caps.
constexpr FormatPair kFormats[] = {
    {AV_PIX_FMT_YUV420P, GST_VIDEO_FORMAT_I420},         {AV_PIX_FMT_YUVJ420P, GST_VIDEO_FORMAT_I420},
    {AV_PIX_FMT_YUV422P, GST_VIDEO_FORMAT_Y42B},         {AV_PIX_FMT_YUVJ422P, GST_VIDEO_FORMAT_Y42B},
    {AV_PIX_FMT_YUV444P, GST_VIDEO_FORMAT_Y444},         {AV_PIX_FMT_YUVJ444P, GST_VIDEO_FORMAT_Y444},
    {AV_PIX_FMT_YUV420P10LE, GST_VIDEO_FORMAT_I420_10LE}, {AV_PIX_FMT_YUV422P10LE, GST_VIDEO_FORMAT_I422_10LE},
    {AV_PIX_FMT_YUV444P10LE, GST_VIDEO_FORMAT_Y444_10LE}, {AV_PIX_FMT_YUV420P12LE, GST_VIDEO_FORMAT_I420_12LE},
    {AV_PIX_FMT_YUV422P12LE, GST_VIDEO_FORMAT_I422_12LE}, {AV_PIX_FMT_YUV444P12LE, GST_VIDEO_FORMAT_Y444_12LE},
    {AV_PIX_FMT_GBRP, GST_VIDEO_FORMAT_GBR},             {AV_PIX_FMT_GBRP10LE, GST_VIDEO_FORMAT_GBR_10LE},
    {AV_PIX_FMT_GBRP12LE, GST_VIDEO_FORMAT_GBR_12LE},    {AV_PIX_FMT_GRAY8, GST_VIDEO_FORMAT_GRAY8},
    {AV_PIX_FMT_NV12, GST_VIDEO_FORMAT_NV12},
};

// Runs when the memory of a wrapped plane is freed, and drops that plane's clone only; the pixels
// go with the last reference to them.
void ReleasePicture(gpointer picture) {
  auto* frame = static_cast<AVFrame*>(picture);
  av_frame_free(&frame);
}

}  // namespace

GstVideoFormat GstFormatOfAvPixels(int avFormat) {
  for (const FormatPair& pair : kFormats) {
    if (pair.av == avFormat) return pair.gst;
  }
  return GST_VIDEO_FORMAT_UNKNOWN;
}

GstBuffer* WrapAvFrame(const AVFrame* picture, const GstVideoInfo& info) {
  const guint planes = GST_VIDEO_INFO_N_PLANES(&info);
  ptrdiff_t strides[4] = {0, 0, 0, 0};
  for (guint plane = 0; plane < planes; ++plane) {
    // With a negative linesize, data points at the top row and the later rows lie before it, so a
    // memory starting there would not span the plane.
    if (picture->data[plane] == nullptr || picture->linesize[plane] <= 0) return nullptr;
    strides[plane] = picture->linesize[plane];
  }
  size_t sizes[4] = {0, 0, 0, 0};
  if (av_image_fill_plane_sizes(sizes, static_cast<AVPixelFormat>(picture->format), picture->height, strides) < 0) {
    return nullptr;
  }
  GstBuffer* buffer = gst_buffer_new();
  gsize offsets[GST_VIDEO_MAX_PLANES] = {0, 0, 0, 0};
  gint rowBytes[GST_VIDEO_MAX_PLANES] = {0, 0, 0, 0};
  gsize end = 0;
  for (guint plane = 0; plane < planes; ++plane) {
    // Each plane's memory holds its own reference: a renderer may keep one
    // plane longer than another.
    AVFrame* kept = av_frame_clone(picture);
    if (kept == nullptr) {
      // Unreferencing the buffer also frees the planes already appended, and with them their
      // clones.
      gst_buffer_unref(buffer);
      return nullptr;
    }
    gst_buffer_append_memory(buffer, gst_memory_new_wrapped(GST_MEMORY_FLAG_READONLY, picture->data[plane],
                                                            sizes[plane], 0, sizes[plane], kept, &ReleasePicture));
    // Offsets count through the buffer's memories laid end to end. For 1080 rows of 4:2:0 with
    // strides 1984, 992 and 992, the sizes are 2142720, 535680 and 535680, so the planes start at
    // 0, 2142720 and 2678400.
    offsets[plane] = end;
    rowBytes[plane] = picture->linesize[plane];
    end += sizes[plane];
  }
  // Without this meta a reader would go by the default strides and offsets of the format, which
  // leave out FFmpeg's padding.
  gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_INFO_FORMAT(&info),
                                 GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info), planes, offsets, rowBytes);
  return buffer;
}

bool CopyAvFrame(const AVFrame* picture, GstBuffer* buffer, const GstVideoInfo& info) {
  GstVideoFrame target;
  if (!gst_video_frame_map(&target, &info, buffer, GST_MAP_WRITE)) return false;
  uint8_t* planes[4] = {nullptr, nullptr, nullptr, nullptr};
  int strides[4] = {0, 0, 0, 0};
  for (guint plane = 0; plane < GST_VIDEO_FRAME_N_PLANES(&target); ++plane) {
    planes[plane] = static_cast<uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&target, plane));
    strides[plane] = GST_VIDEO_FRAME_PLANE_STRIDE(&target, plane);
  }
  // Source and target strides may differ, so the copy goes by the picture's width and skips the
  // padding.
  av_image_copy(planes, strides, const_cast<const uint8_t**>(picture->data), picture->linesize,
                static_cast<AVPixelFormat>(picture->format), picture->width, picture->height);
  gst_video_frame_unmap(&target);
  return true;
}
