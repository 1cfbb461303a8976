/*
 * Finds the video renderer behind a graph or filter, takes the last sample from its output and
 * converts it to 8-bit grey, so that one byte is one pixel whatever the stream's format. Sixteen
 * points along one row are then turned into bits, block 0 being the lowest. A point between the
 * two thresholds, or a step that fails, gives -1.
 */
#include "tests/platform/media/testing/FrameCounter.h"

#include <gst/video/video.h>


#include "platform/media/FilterGraph.h"
#include "platform/media/VideoRendererFilter.h"

namespace {

constexpr int kBlocks = 16;
// The blocks are 16 (black) or 235 (white) in the picture; scaling and
// conversion blur only their edges, and the centres are read.
constexpr int kDarkBelow = 80;
constexpr int kLightAbove = 170;

VideoRendererFilter* RendererOf(IUnknown* object) {
  if (auto* graph = dynamic_cast<FilterGraph*>(object)) return graph->ConnectedVideoRenderer();
  return dynamic_cast<VideoRendererFilter*>(object);
}

}  // namespace

int ShownFrameNumber(IUnknown* graphOrRenderer) {
  VideoRendererFilter* renderer = RendererOf(graphOrRenderer);
  if (renderer == nullptr) return -1;
  GstSample* shown = renderer->Output().LastSample();
  if (shown == nullptr) return -1;
  GstCaps* grey = gst_caps_from_string("video/x-raw,format=GRAY8");
  GstSample* sample = gst_video_convert_sample(shown, grey, 5 * GST_SECOND, nullptr);
  gst_caps_unref(grey);
  gst_sample_unref(shown);
  if (sample == nullptr) return -1;
  GstVideoInfo info;
  int number = -1;
  GstMapInfo map;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    const int width = GST_VIDEO_INFO_WIDTH(&info);
    const int row = GST_VIDEO_INFO_HEIGHT(&info) / 8;  // the middle of the top quarter
    const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    number = 0;
    for (int block = 0; block < kBlocks && number >= 0; ++block) {
      // The block's centre in whole numbers: in a picture 320 pixels wide, block 0 is read at x =
      // 10 and block 15 at x = 310, away from the blurred edges.
      const int x = (2 * block + 1) * width / (2 * kBlocks);
      const int value = map.data[row * stride + x];
      if (value > kLightAbove) {
        number |= 1 << block;
      } else if (value >= kDarkBelow) {
        number = -1;  // neither black nor white: no counter here
      }
    }
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return number;
}
