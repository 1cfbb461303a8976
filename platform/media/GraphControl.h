// IMediaControl of a graph. The first call that needs data lets the graph's
// streams flow; a stopped graph stays PAUSED in GStreamer (so that its pins
// stay valid and its current frame stays shown) and reports State_Stopped.
#pragma once

#include <gst/gst.h>

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class FilterGraph;

class GraphControl final : public TearOff<IMediaControl, FilterGraph> {
 public:
  explicit GraphControl(FilterGraph* graph);

  HRESULT Run() override;
  HRESULT Pause() override;
  HRESULT Stop() override;
  HRESULT StopWhenReady() override;
  HRESULT GetState(long msTimeout, OAFilterState* state) override;

 private:
  HRESULT Change(GstState state, OAFilterState reported);
};
