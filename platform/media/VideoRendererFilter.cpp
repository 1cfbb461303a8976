/*
 * Presents one video output as a renderer filter of the graph, with the control interfaces that
 * its kind of renderer offers. The drawing itself is left to the VideoOutput member; this class
 * ties it to the input pin and the graph's pipeline. PrepareInput puts the bin into the pipeline
 * for a connection, and Activate completes it with a sink at the start, so the window should be
 * set before then.
 */
#include "platform/media/VideoRendererFilter.h"

#include "platform/media/FilterGraph.h"
#include "platform/media/RendererBin.h"

VideoRendererFilter::VideoRendererFilter(MediaOutput which)
    : which_(which),
      output_(which),
      input_(this, PINDIR_INPUT),
      config7_(this),
      config9_(this),
      control7_(this),
      control9_(this),
      service_(this),
      display_(this) {}

VideoRendererFilter::~VideoRendererFilter() = default;

// Each kind answers only for its own interfaces, which are member objects of this filter; other
// requests go to the base class.
HRESULT VideoRendererFilter::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  switch (which_) {
    case MediaOutput::VMR7:
      if (iid == IID_IVMRFilterConfig) return HandOut<IVMRFilterConfig>(&config7_, out);
      if (iid == IID_IVMRWindowlessControl) return HandOut<IVMRWindowlessControl>(&control7_, out);
      break;
    case MediaOutput::VMR9:
      if (iid == IID_IVMRFilterConfig9) return HandOut<IVMRFilterConfig9>(&config9_, out);
      if (iid == IID_IVMRWindowlessControl9) return HandOut<IVMRWindowlessControl9>(&control9_, out);
      break;
    case MediaOutput::EVR:
      if (iid == IID_IMFGetService) return HandOut<IMFGetService>(&service_, out);
      break;
    default:
      break;
  }
  return MediaFilter::QueryInterface(iid, out);
}

// A probe that has not run yet does not rule the renderer out; only a failed one does.
bool VideoRendererFilter::CanRender(Pin::Kind kind) {
  return kind == Pin::Kind::Video && input_.Peer() == nullptr && !output_.ProbeFailed();
}

HRESULT VideoRendererFilter::PrepareInput(Pin** input) {
  if (input == nullptr) return E_POINTER;
  *input = nullptr;
  if (Graph() == nullptr) return E_UNEXPECTED;
  const HRESULT hr = output_.CreateBin();
  if (FAILED(hr)) return hr;
  // The pad is set once, since the bin and its sink pad are kept for later connections.
  if (input_.Pad() == nullptr) input_.SetPad(output_.SinkPad());
  JoinPipeline(output_.Bin(), Graph()->Pipeline());
  *input = &input_;
  return S_OK;
}

void VideoRendererFilter::LeaveGraph() {
  // The input is disconnected while the bin is still in the pipeline; the base class lets go of
  // the graph last.
  input_.Disconnect();
  if (output_.Bin() != nullptr) LeavePipeline(output_.Bin());
  MediaFilter::LeaveGraph();
}

HRESULT VideoRendererFilter::Activate() {
  // An unconnected renderer has nothing to show and must not keep the graph from starting.
  if (input_.Peer() == nullptr) return S_OK;
  const HRESULT hr = output_.Complete();
  if (FAILED(hr)) return hr;
  return StartInPipeline(output_.Bin());
}

HRESULT VideoRendererFilter::Configure() { return output_.Probe(); }

HRESULT VideoRendererFilter::SetClippingWindow(HWND window) {
  // Probes here too, in case Configure was not called; an earlier answer is reused.
  const HRESULT hr = output_.Probe();
  if (FAILED(hr)) return hr;
  output_.SetWindow(ResolveNativeWindow(window));
  return S_OK;
}

HRESULT VideoRendererFilter::SetAspectMode(bool keepProportions) {
  output_.SetKeepAspect(keepProportions);
  return S_OK;
}

HRESULT VideoRendererFilter::PlaceVideo(const RECT* destination) {
  // A rectangle of zero width or height is accepted, and null stands for the whole window.
  if (destination != nullptr && (destination->Width() < 0 || destination->Height() < 0)) return E_INVALIDARG;
  output_.SetDestination(destination);
  return S_OK;
}

HRESULT VideoRendererFilter::Repaint() {
  output_.Expose();
  return S_OK;
}

HRESULT VideoRendererFilter::NativeSize(VideoFacts* facts) {
  if (facts == nullptr) return E_POINTER;
  if (input_.Peer() == nullptr) return VFW_E_NOT_CONNECTED;
  GstPtr<GstCaps> caps(input_.StreamCaps());
  return ReadVideoFacts(caps.get(), facts) ? S_OK : E_FAIL;
}
