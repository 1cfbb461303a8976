// IMediaSeeking of a graph, in 100-ns units. Seeks are flushing and accurate:
// afterwards the renderer shows the frame whose display interval contains the
// new position, also far from a key frame. A seek waits (bounded) until that
// frame has arrived.
#pragma once

#include <gst/gst.h>

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class FilterGraph;

class GraphSeeking final : public TearOff<IMediaSeeking, FilterGraph> {
 public:
  explicit GraphSeeking(FilterGraph* graph);

  HRESULT GetCapabilities(DWORD* capabilities) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;

 private:
  REFERENCE_TIME Position();
  GstClockTime Lead();

  REFERENCE_TIME lastPosition_ = 0;  // until the pipeline can tell
  REFERENCE_TIME stop_ = -1;         // -1: the end of the stream
};
