// IBasicAudio of a graph: the volume of its audio renderers.
#pragma once

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class FilterGraph;

class GraphAudio final : public TearOff<IBasicAudio, FilterGraph> {
 public:
  explicit GraphAudio(FilterGraph* graph);
  // E_NOTIMPL when the graph has no audio renderer.
  HRESULT put_Volume(long volume) override;
  HRESULT get_Volume(long* volume) override;
};
