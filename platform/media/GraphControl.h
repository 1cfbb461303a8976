// IMediaControl of a graph. The first call that needs data lets the graph's
// streams flow; a stopped graph stays PAUSED in GStreamer (so that its pins
// stay valid and its current frame stays shown) and reports State_Stopped.
//
// No call waits for its change but GetState, and that only as long as its
// timeout says. Run and Pause answer S_FALSE while the change completes (the
// first frame after a start or a seek is still being decoded); a pause of a
// playing graph holds at once on the frame shown, so it answers S_OK, as do
// Stop and StopWhenReady once accepted (the frame follows when it is ready).
// A graph that has failed (EC_ERRORABORT) stays where it stopped: GetState
// answers E_FAIL at once, and only Run or a seek to another position starts it
// again.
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
  // One wait of GetState's, without the busy window's slices.
  HRESULT WaitForState(long msTimeout, OAFilterState* state);
  // PAUSED in GStreamer, reported as `reported`.
  HRESULT Hold(OAFilterState reported);
};
