#include "movie/GraphPlayer.h"

#include "movie/AbandonedObjects.h"
#include "movie/FirstFrame.h"
#include "movie/GraphEventDelivery.h"
#include "movie/GraphUtilities.h"
#include "movie/MediaUnits.h"
#include "movie/StateWaits.h"
#include "movie/SafeRelease.h"
#include "platform/media/Com.h"
#include "platform/media/StreamRate.h"

namespace {

template <class Interface>
HRESULT Query(IUnknown* object, const IID& iid, Interface** out) {
  return object->QueryInterface(iid, reinterpret_cast<void**>(out));
}

// The frame duration of a FORMAT_VideoInfo or FORMAT_VideoInfo2 block; false
// for other formats and for blocks too short to hold it.
bool ReadAvgTimePerFrame(const AM_MEDIA_TYPE& type, REFERENCE_TIME* avgTimePerFrame) {
  if (type.pbFormat == nullptr) return false;
  if (type.formattype == FORMAT_VideoInfo && type.cbFormat >= sizeof(VIDEOINFOHEADER)) {
    *avgTimePerFrame = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->AvgTimePerFrame;
    return true;
  }
  if (type.formattype == FORMAT_VideoInfo2 && type.cbFormat >= sizeof(VIDEOINFOHEADER2)) {
    *avgTimePerFrame = reinterpret_cast<const VIDEOINFOHEADER2*>(type.pbFormat)->AvgTimePerFrame;
    return true;
  }
  return false;
}

}  // namespace

GraphPlayer::GraphPlayer(HWND window, bool keepGraphArmed)
    : videoWindow(window), eventWindow(window), keepGraphArmed(keepGraphArmed) {}

GraphPlayer::~GraphPlayer() { TearDown(); }

HRESULT GraphPlayer::BuildGraph() {
  TearDown();
  HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&graph));
  if (FAILED(hr)) return hr;
  hr = Query(graph, IID_IMediaControl, &control);
  if (FAILED(hr)) return hr;
  hr = Query(graph, IID_IMediaEventEx, &events);
  if (FAILED(hr)) return hr;
  hr = Query(graph, IID_IMediaSeeking, &seeking);
  if (FAILED(hr)) return hr;
  hr = Query(graph, IID_IBasicAudio, &audio);
  if (FAILED(hr)) return hr;
  return events->SetNotifyWindow(eventWindow, static_cast<long>(eventMessage), 0);
}

void GraphPlayer::TearDown() {
  if (events != nullptr) events->SetNotifyWindow(nullptr, 0, 0);
  SafeRelease(control);
  SafeRelease(events);
  SafeRelease(seeking);
  SafeRelease(audio);
  videoRenderer.reset();
  state = PlayState::Closed;
  if (keepGraph) {
    AbandonUntilExit(graph);
    graph = nullptr;
  } else {
    SafeRelease(graph);
  }
  audioPresent = FALSE;
}

HRESULT GraphPlayer::OpenFile(const wchar_t* path, int fromCandidate) {
  firstCandidate = fromCandidate;
  for (;;) {
    HRESULT hr = OpenWithRenderer(path);
    if (FAILED(hr)) return hr;
    // A movie without a picture has no frame to wait for (and fails later,
    // for want of a size).
    if (!videoRenderer || !videoRenderer->HasVideo() ||
        (SUCCEEDED(control->StopWhenReady()) && WaitForFirstFrame(control, graph))) {
      state = PlayState::Stopped;
      return hr;
    }
    // Installed, yet no frame: the next candidate, in a graph of its own.
    firstCandidate = installedCandidate + 1;
    TearDown();
    if (firstCandidate >= kRendererCandidateCount) return VFW_E_CANNOT_RENDER;
  }
}

// The steps of one open with the renderers from firstCandidate on.
HRESULT GraphPlayer::OpenWithRenderer(const wchar_t* path) {
  HRESULT hr = BuildGraph();
  if (FAILED(hr)) return hr;
  IBaseFilter* source = nullptr;
  hr = graph->AddSourceFilter(path, nullptr, &source);
  if (SUCCEEDED(hr)) hr = RenderStreams(source);
  if (SUCCEEDED(hr)) {
    DWORD capabilities = 0;  // only asked for: a source that cannot answer fails the open
    hr = seeking->GetCapabilities(&capabilities);
  }
  if (SUCCEEDED(hr) && audioPresent && audio != nullptr) hr = audio->put_Volume(volume);
  if (SUCCEEDED(hr) && placement.has_value() && videoRenderer) hr = videoRenderer->PlaceVideo(videoWindow, &*placement);
  SafeRelease(source);
  return hr;
}

HRESULT GraphPlayer::RenderStreams(IBaseFilter* source) {
  if (source == nullptr) return E_POINTER;
  IFilterGraph2* builder = nullptr;
  IBaseFilter* audioRenderer = nullptr;
  IEnumPins* pins = nullptr;
  bool rendered = false;

  HRESULT hr = Query(graph, IID_IFilterGraph2, &builder);
  if (SUCCEEDED(hr)) hr = CreateVideoRenderer();
  if (SUCCEEDED(hr)) hr = AddFilterByClsid(graph, CLSID_DSoundRender, L"Audio Renderer", &audioRenderer);
  if (SUCCEEDED(hr)) hr = source->EnumPins(&pins);
  if (SUCCEEDED(hr)) {
    // Only to the renderers already here; a pin that cannot go to either is
    // left alone.
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      if (SUCCEEDED(builder->RenderEx(pin, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr))) rendered = true;
      SafeRelease(pin);
    }
    hr = videoRenderer->DropIfUnconnected(graph);
  }
  if (SUCCEEDED(hr)) {
    bool removed = false;
    hr = RemoveIfUnconnected(audioRenderer, graph, &removed);
    audioPresent = removed ? FALSE : TRUE;
    if (!rendered) hr = VFW_E_CANNOT_RENDER;
  }
  SafeRelease(pins);
  SafeRelease(audioRenderer);
  SafeRelease(builder);
  return hr;
}

HRESULT GraphPlayer::QueryMediaInfo(double* fps, int* width, int* height, double* seconds) {
  if (fps == nullptr || width == nullptr || height == nullptr || seconds == nullptr) return E_POINTER;
  if (!videoRenderer || seeking == nullptr) return E_UNEXPECTED;
  LONGLONG duration = 0;  // stays 0 when the source cannot tell
  seeking->GetDuration(&duration);
  *seconds = SecondsFromTime(duration);
  ReadFrameRate(fps);
  long nativeWidth = 0;
  long nativeHeight = 0;
  const HRESULT hr = videoRenderer->GetNativeSize(&nativeWidth, &nativeHeight);
  if (hr == S_OK) {
    *width = static_cast<int>(nativeWidth);
    *height = static_cast<int>(nativeHeight);
  }
  return hr;
}

HRESULT GraphPlayer::ReadFrameRate(double* fps) {
  if (fps == nullptr) return E_POINTER;
  *fps = 0;
  if (!videoRenderer || videoRenderer->Filter() == nullptr) return E_UNEXPECTED;
  IEnumPins* pins = nullptr;
  HRESULT hr = videoRenderer->Filter()->EnumPins(&pins);
  if (FAILED(hr)) return hr;
  IPin* pin = nullptr;
  if (pins->Next(1, &pin, nullptr) != S_OK) {
    SafeRelease(pins);
    return E_FAIL;
  }
  hr = E_FAIL;  // the answer when the pins run out
  do {
    PIN_DIRECTION direction = PINDIR_OUTPUT;
    HRESULT step = pin->QueryDirection(&direction);
    if (SUCCEEDED(step) && direction == PINDIR_INPUT) {
      AM_MEDIA_TYPE type;
      step = pin->ConnectionMediaType(&type);
      if (SUCCEEDED(step)) {
        REFERENCE_TIME avgTimePerFrame = 0;
        if (ReadAvgTimePerFrame(type, &avgTimePerFrame)) {
          // The stream's own fraction where it has one: AvgTimePerFrame is
          // cut to 100-ns units, and inverting it gives 29.97 as 29.97003
          // only by luck of rounding, never 30000/1001 itself.
          int numerator = 0;
          int denominator = 1;
          const double rate = GetStreamFrameRate(pin, &numerator, &denominator) == S_OK
                                  ? FrameRateFromFraction(numerator, denominator)
                                  : FrameRateFromAvgTimePerFrame(avgTimePerFrame);
          if (rate != 0) *fps = rate;
        }
        FreeMediaType(type);
      }
    }
    SafeRelease(pin);
    if (FAILED(step)) {
      hr = step;
      break;
    }
  } while (pins->Next(1, &pin, nullptr) == S_OK);
  SafeRelease(pins);
  return hr;
}

HRESULT GraphPlayer::SeekTo(REFERENCE_TIME position) {
  if (control == nullptr || seeking == nullptr) return E_UNEXPECTED;
  OAFilterState pipelineState = State_Stopped;
  control->GetState(kSeekStateWaitMs, &pipelineState);  // lets a pending change finish first
  HRESULT hr = seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  if (hr != S_OK) return hr;
  if (state != PlayState::Stopped) return S_OK;
  // Cue the new frame and leave the pipeline paused on it, so that the pane
  // shows it; the player still counts as stopped.
  hr = control->StopWhenReady();
  control->GetState(kSeekStateWaitMs, &pipelineState);
  control->StopWhenReady();
  control->GetState(kSeekStateWaitMs, &pipelineState);
  control->Pause();
  control->GetState(kSeekStateWaitMs, &pipelineState);
  return hr;
}

HRESULT GraphPlayer::SendTo(REFERENCE_TIME position) {
  if (control == nullptr || seeking == nullptr) return E_UNEXPECTED;
  return seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
}

HRESULT GraphPlayer::DrainEvents(GraphEventCallback* callback) { return DeliverGraphEvents(events, callback); }
