// IMediaSeeking of a graph, in 100-ns units. Seeks are flushing and accurate:
// afterwards the renderer shows the frame whose display interval contains the
// new position, also far from a key frame. A seek only starts: the frame comes
// when it is decoded (IMediaControl::GetState waits for it, bounded).
//
// A seek to the position the graph already stands at (or is on its way to)
// has nothing to do and is not passed on: the run's reset and the cue's start
// both ask for the cue's start point, and a second flush would decode the
// same frame again. Playing leaves that position. After a failure the graph
// stays quiet at the position where it failed until a seek elsewhere (or Run)
// starts it again.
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

  // The graph plays on from its position (IMediaControl::Run): it no longer
  // stands at the position last sought to. A failed graph is sought there
  // again first, which starts its streams anew.
  void LeaveCue();
  // Seeks that reached the pipeline since the graph was made (for tests).
  int PipelineSeeks() const { return pipelineSeeks_; }
  // Positions come cut to whole `units` (SetSeekResolution).
  void SetResolution(REFERENCE_TIME units) { resolution_ = units; }

 private:
  REFERENCE_TIME Position();
  HRESULT SeekPipeline(REFERENCE_TIME target, GstSeekType stopType);
  GstClockTime Lead();
  REFERENCE_TIME Clamped(REFERENCE_TIME position);

  REFERENCE_TIME lastPosition_ = 0;  // until the pipeline can tell
  REFERENCE_TIME stop_ = -1;         // -1: the end of the stream
  REFERENCE_TIME cue_ = -1;          // last position sought to; -1: none
  bool atCue_ = false;               // the pipeline stands at cue_ (or is on its way)
  int pipelineSeeks_ = 0;
  REFERENCE_TIME resolution_ = 0;
};
