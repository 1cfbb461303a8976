// The common part of the layer's filters: pins, graph membership and the step
// that lets data flow when the graph first changes state.
#pragma once

#include <string>
#include <vector>

#include "platform/media/GraphInterfaces.h"
#include "platform/media/Pin.h"
#include "platform/media/RefCounted.h"

class FilterGraph;

class MediaFilter : public RefCounted<IBaseFilter> {
 public:
  enum class Role { Source, VideoRenderer, AudioRenderer };

  // The layer's own filter behind an interface pointer, or null.
  static MediaFilter* From(IUnknown* object);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  HRESULT EnumPins(IEnumPins** out) override;

  virtual Role GetRole() const = 0;
  virtual std::vector<Pin*> Pins() = 0;

  // Membership of a graph; the graph holds one reference meanwhile.
  virtual void JoinGraph(FilterGraph* graph, const std::string& name);
  // Disconnects every pin and takes the filter's elements out of the pipeline.
  virtual void LeaveGraph();
  FilterGraph* Graph() const { return graph_; }
  const std::string& Name() const { return name_; }
  bool IsConnected();

  // Called once, when the graph first leaves its built state: the filter
  // completes its part of the pipeline and lets data flow.
  virtual HRESULT Activate() = 0;

  // Renderers: whether the filter takes a stream of this kind on a free input,
  // and that input made ready for a connection (its elements in the graph's
  // pipeline, held back until the graph starts).
  virtual bool CanRender(Pin::Kind kind);
  virtual HRESULT PrepareInput(Pin** input);

 protected:
  MediaFilter() = default;
  ~MediaFilter() override = default;

 private:
  FilterGraph* graph_ = nullptr;
  std::string name_;
};
