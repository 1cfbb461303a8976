/*
 * Keeps the filters of one movie in a list, connects source pins to renderers and starts them all
 * in one pipeline. RenderFile runs AddSourceFilter and then RenderPin for each pin, which finds or
 * adds a renderer; Activate later starts the filters and lets preroll_ hold back seeks meanwhile.
 * Adding a source and connecting pins must come before Activate, as both are refused once active_
 * is set. The list owns one reference per filter, given back in RemoveFilter or the destructor.
 */
#include "platform/media/FilterGraph.h"

#include <algorithm>
#include <mutex>

#include "platform/media/AudioRendererFilter.h"
#include "platform/media/PipelineStop.h"
#include "platform/media/SourceFilter.h"
#include "platform/media/VideoRendererFilter.h"
#include "platform/media/WideText.h"

// Members are built in the order the class declares them, so events_ and preroll_ exist before
// bus_ is given their addresses; moving bus_ above them in the header would break that.
FilterGraph::FilterGraph()
    : pipeline_(AdoptElement(gst_pipeline_new(nullptr))),
      events_(this),
      bus_(std::make_unique<GraphBus>(pipeline_.get(), &events_, &preroll_)),
      control_(this),
      seeking_(this),
      audio_(this),
      video_(this),
      window_(this) {}

namespace {

// Graphs whose pipeline would not stop: reachable, never freed.
std::mutex keptLock;
// Held by a pointer that is never deleted, so no destructor empties the list at exit while
// streaming threads may still run.
std::vector<FilterGraph*>* keptGraphs = new std::vector<FilterGraph*>;

}  // namespace

void FilterGraph::Destroy() {
  // Stopping joins every streaming thread; only then may the filters and the
  // bus handler go.
  preroll_.Abandon();
  events_.SetNotifyWindow(nullptr, 0, 0);
  if (StopElementWithin(pipeline_.get(), kPipelineStopBound)) {
    delete this;
    return;
  }
  g_warning("A movie pipeline did not stop within %lld ms; it is left behind.",
            static_cast<long long>(kPipelineStopBound.count()));
  std::lock_guard<std::mutex> hold(keptLock);
  keptGraphs->push_back(this);
}

FilterGraph::~FilterGraph() {
  // Stopped by Destroy; this only makes sure.
  gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
  // A filter that someone else still holds outlives the graph, so it is told to leave before the
  // list's reference goes.
  for (MediaFilter* filter : filters_) {
    filter->LeaveGraph();
    filter->Release();
  }
  filters_.clear();
  bus_.reset();
}

HRESULT FilterGraph::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // COM tells objects apart by their IUnknown pointer, so this one must stay the same for the
  // graph's whole life.
  if (iid == IID_IUnknown || iid == IID_IGraphBuilder || iid == IID_IFilterGraph2) {
    return HandOut<IFilterGraph2>(this, out);
  }
  if (iid == IID_IMediaControl) return HandOut<IMediaControl>(&control_, out);
  if (iid == IID_IMediaEventEx) return HandOut<IMediaEventEx>(&events_, out);
  if (iid == IID_IMediaSeeking) return HandOut<IMediaSeeking>(&seeking_, out);
  if (iid == IID_IBasicAudio) return HandOut<IBasicAudio>(&audio_, out);
  if (iid == IID_IBasicVideo) return HandOut<IBasicVideo>(&video_, out);
  if (iid == IID_IVideoWindow) return HandOut<IVideoWindow>(&window_, out);
  return E_NOINTERFACE;
}

HRESULT FilterGraph::AddFilter(IBaseFilter* filter, const wchar_t* name) {
  if (filter == nullptr) return E_POINTER;
  MediaFilter* own = MediaFilter::From(filter);
  if (own == nullptr) return E_INVALIDARG;  // only this layer's filters can join
  if (own->Graph() != nullptr) return E_INVALIDARG;
  // The caller keeps its own reference; this one is for the list, as Join adds none.
  own->AddRef();
  Join(own, name);
  return S_OK;
}

HRESULT FilterGraph::RemoveFilter(IBaseFilter* filter) {
  MediaFilter* own = MediaFilter::From(filter);
  if (own == nullptr || !Contains(own)) return E_INVALIDARG;
  // A filter that is not connected may still leave a started graph.
  if (active_ && own->IsConnected()) return VFW_E_NOT_STOPPED;
  own->LeaveGraph();
  filters_.erase(std::find(filters_.begin(), filters_.end(), own));
  own->Release();
  return S_OK;
}

HRESULT FilterGraph::AddSourceFilter(const wchar_t* file, const wchar_t* filterName, IBaseFilter** out) {
  if (file == nullptr || out == nullptr) return E_POINTER;
  *out = nullptr;
  if (active_ || Source() != nullptr) return VFW_E_WRONG_STATE;
  auto* source = new SourceFilter();
  Join(source, filterName != nullptr ? filterName : file);  // the graph takes the creation reference
  const HRESULT hr = source->Open(WideToUtf8(file));
  if (FAILED(hr)) {
    // Gives back the creation reference too, so the list keeps nothing of the failed source;
    // active_ is false here, so the removal cannot be refused as not stopped.
    RemoveFilter(source);
    return hr;
  }
  source->AddRef();
  *out = source;
  return S_OK;
}

// Counts a stream as missed when it cannot be decoded or its pin cannot be rendered. Two pins
// rendered beside one undecodable stream give rendered 2 and missed 1, so VFW_S_PARTIAL_RENDER;
// with no pin rendered the call fails, but the source stays in the graph.
HRESULT FilterGraph::RenderFile(const wchar_t* file, const wchar_t*) {
  IBaseFilter* filter = nullptr;
  HRESULT hr = AddSourceFilter(file, nullptr, &filter);
  if (FAILED(hr)) return hr;
  auto* source = static_cast<SourceFilter*>(MediaFilter::From(filter));
  int rendered = 0;
  int missed = source->UndecodableStreams();
  for (Pin* pin : source->Pins()) {
    if (SUCCEEDED(RenderPin(pin, false))) {
      ++rendered;
    } else {
      ++missed;
    }
  }
  filter->Release();
  if (rendered == 0) return VFW_E_CANNOT_RENDER;
  return missed == 0 ? S_OK : VFW_S_PARTIAL_RENDER;
}

HRESULT FilterGraph::RenderEx(IPin* pin, DWORD flags, DWORD*) {
  if (pin == nullptr) return E_POINTER;
  Pin* own = Pin::From(pin);
  if (own == nullptr || !Contains(own->Owner())) return E_INVALIDARG;
  return RenderPin(own, (flags & AM_RENDEREX_RENDERTOEXISTINGRENDERERS) != 0);
}

HRESULT FilterGraph::Activate() {
  if (retired_) return VFW_E_WRONG_STATE;
  if (active_) return S_OK;
  active_ = true;
  // Before any filter starts: Done ignores a report while no preroll is expected, and a seek asked
  // for now would otherwise go out at once.
  preroll_.Start();
  const HRESULT hr = ActivateFilters();
  if (FAILED(hr)) {
    preroll_.Abandon();
    return hr;
  }
  // A pipeline with no renderer that prerolls (none waits for a frame)
  // reports no preroll either.
  if (gst_element_get_state(pipeline_.get(), nullptr, nullptr, 0) != GST_STATE_CHANGE_ASYNC) {
    // If the bus reports the same preroll as well, the second Done finds prerolling false and
    // returns.
    preroll_.Done(pipeline_.get());
  }
  return S_OK;
}

HRESULT FilterGraph::ActivateFilters() {
  // Renderers first, so that every stream has somewhere to go when the
  // source lets its data flow.
  for (MediaFilter* filter : filters_) {
    if (filter->GetRole() == MediaFilter::Role::Source) continue;
    const HRESULT hr = filter->Activate();
    if (FAILED(hr)) return hr;
  }
  for (MediaFilter* filter : filters_) {
    if (filter->GetRole() != MediaFilter::Role::Source) continue;
    const HRESULT hr = filter->Activate();
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

void FilterGraph::Retire() {
  if (retired_) return;
  // Set for good: Activate checks it before active_, so even a graph that had started answers with
  // VFW_E_WRONG_STATE.
  retired_ = true;
  preroll_.Abandon();
  events_.SetNotifyWindow(nullptr, 0, 0);
  // Stopped before the windows go: a sink told to forget its window while
  // it still draws would open one of its own. One that does not stop in time
  // keeps its window (and stays out of sight behind the pane's new movie).
  if (!StopElementWithin(pipeline_.get(), kPipelineStopBound)) return;
  for (VideoRendererFilter* renderer : VideoRenderers()) renderer->Output().ForgetWindow();
}

bool FilterGraph::UsesWindow() {
  if (events_.NotifyWindow() != nullptr) return true;
  for (VideoRendererFilter* renderer : VideoRenderers()) {
    if (renderer->Output().Window() != 0) return true;
  }
  return false;
}

SourceFilter* FilterGraph::Source() const {
  for (MediaFilter* filter : filters_) {
    if (filter->GetRole() == MediaFilter::Role::Source) return static_cast<SourceFilter*>(filter);
  }
  return nullptr;
}

// With several connected, the one added first is returned; null when there is none.
VideoRendererFilter* FilterGraph::ConnectedVideoRenderer() const {
  for (MediaFilter* filter : filters_) {
    if (filter->GetRole() == MediaFilter::Role::VideoRenderer && filter->IsConnected()) {
      return static_cast<VideoRendererFilter*>(filter);
    }
  }
  return nullptr;
}

std::vector<AudioRendererFilter*> FilterGraph::AudioRenderers() const {
  std::vector<AudioRendererFilter*> renderers;
  for (MediaFilter* filter : filters_) {
    if (filter->GetRole() == MediaFilter::Role::AudioRenderer) {
      renderers.push_back(static_cast<AudioRendererFilter*>(filter));
    }
  }
  return renderers;
}

std::vector<VideoRendererFilter*> FilterGraph::VideoRenderers() const {
  std::vector<VideoRendererFilter*> renderers;
  for (MediaFilter* filter : filters_) {
    if (filter->GetRole() == MediaFilter::Role::VideoRenderer) {
      renderers.push_back(static_cast<VideoRendererFilter*>(filter));
    }
  }
  return renderers;
}

bool FilterGraph::Contains(MediaFilter* filter) const {
  return std::find(filters_.begin(), filters_.end(), filter) != filters_.end();
}

void FilterGraph::Join(MediaFilter* filter, const wchar_t* name) {
  filters_.push_back(filter);
  filter->JoinGraph(this, WideToUtf8(name));
}

// The refusals that need no renderer come first, so a pin turned away there adds none to the
// graph. A default renderer added for the pin stays in the graph even when the connection then
// fails.
HRESULT FilterGraph::RenderPin(Pin* pin, bool existingOnly) {
  if (pin->Direction() != PINDIR_OUTPUT) return E_INVALIDARG;
  if (pin->Peer() != nullptr) return VFW_E_ALREADY_CONNECTED;
  if (active_) return VFW_E_WRONG_STATE;
  const Pin::Kind kind = pin->StreamKind();
  if (kind == Pin::Kind::Other) return VFW_E_CANNOT_RENDER;
  MediaFilter* renderer = FindRenderer(kind);
  if (renderer == nullptr) {
    if (existingOnly) return VFW_E_CANNOT_RENDER;
    const HRESULT hr = AddDefaultRenderer(kind, &renderer);
    if (FAILED(hr)) return hr;
  }
  Pin* input = nullptr;
  if (FAILED(renderer->PrepareInput(&input))) return VFW_E_CANNOT_RENDER;
  return Pin::Connect(pin, input);
}

// The first filter added that can take the kind wins, so a renderer the caller added is used
// before a default one is made.
MediaFilter* FilterGraph::FindRenderer(Pin::Kind kind) const {
  for (MediaFilter* filter : filters_) {
    if (filter->CanRender(kind)) return filter;
  }
  return nullptr;
}

HRESULT FilterGraph::AddDefaultRenderer(Pin::Kind kind, MediaFilter** out) {
  *out = nullptr;
  if (kind == Pin::Kind::Video) {
    auto* renderer = new VideoRendererFilter(MediaOutput::Legacy);
    Join(renderer, L"Video Renderer");
    // Configured only once it has joined; a failure takes it out again, which gives back the
    // creation reference.
    if (FAILED(renderer->Configure())) {
      RemoveFilter(renderer);
      return VFW_E_CANNOT_RENDER;
    }
    *out = renderer;
    return S_OK;
  }
  // Anything but Video comes here; RenderPin has already turned Kind::Other away.
  auto* renderer = new AudioRendererFilter();
  Join(renderer, L"Audio Renderer");
  *out = renderer;
  return S_OK;
}
