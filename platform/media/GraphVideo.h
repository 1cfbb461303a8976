// IBasicVideo of a graph: facts of the video stream its renderer shows.
#pragma once

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class FilterGraph;

class GraphVideo final : public TearOff<IBasicVideo, FilterGraph> {
 public:
  explicit GraphVideo(FilterGraph* graph);
  // VFW_E_NOT_CONNECTED when no video renderer is connected.
  HRESULT GetVideoSize(long* width, long* height) override;
  // One frame's length in seconds (1001/30000 for 29.97 frames per second);
  // 0 when the rate is not known.
  HRESULT get_AvgTimePerFrame(REFTIME* seconds) override;
};
