/*
 * Supplies the behaviour filters share, mostly by walking the pins the derived class returns from
 * Pins().
 */
#include "platform/media/MediaFilter.h"

#include "platform/media/Pin.h"
#include "platform/media/PinEnumerator.h"

MediaFilter* MediaFilter::From(IUnknown* object) { return dynamic_cast<MediaFilter*>(object); }

HRESULT MediaFilter::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IBaseFilter) return HandOut<IBaseFilter>(this, out);
  return E_NOINTERFACE;
}

HRESULT MediaFilter::EnumPins(IEnumPins** out) {
  if (out == nullptr) return E_POINTER;
  *out = new PinEnumerator(this, Pins());
  return S_OK;
}

void MediaFilter::JoinGraph(FilterGraph* graph, const std::string& name) {
  graph_ = graph;
  name_ = name;
}

void MediaFilter::LeaveGraph() {
  // Disconnect clears both ends, so the peer pins in other filters become free as well. The name
  // is kept; only the graph pointer is dropped.
  for (Pin* pin : Pins()) pin->Disconnect();
  graph_ = nullptr;
}

bool MediaFilter::IsConnected() {
  for (Pin* pin : Pins()) {
    if (pin->Peer() != nullptr) return true;
  }
  return false;
}

bool MediaFilter::CanRender(Pin::Kind) { return false; }

// The default for a filter that takes no input; the cleared pointer leaves the caller no stale
// pin.
HRESULT MediaFilter::PrepareInput(Pin** input) {
  if (input != nullptr) *input = nullptr;
  return E_NOTIMPL;
}
