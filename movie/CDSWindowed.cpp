#include "movie/CDSWindowed.h"

#include <cmath>
#include <cstdio>

#include "movie/AbandonedObjects.h"
#include "movie/FirstFrame.h"
#include "movie/GraphEventDelivery.h"
#include "movie/MediaUnits.h"
#include "movie/StateWaits.h"
#include "movie/RendererSelection.h"
#include "movie/SafeRelease.h"
#include "movie/WidePath.h"
#include "platform/core/WinStyles.h"
#include "platform/media/MediaProbe.h"

namespace {

template <class Interface>
HRESULT Query(IUnknown* object, const IID& iid, Interface** out) {
  return object->QueryInterface(iid, reinterpret_cast<void**>(out));
}

}  // namespace

CDSWindowed::~CDSWindowed() { ReleaseInterfaces(); }

void CDSWindowed::ReleaseInterfaces() {
  if (videoWindow != nullptr) {
    if (!DoubleOpen) {
      if (notifyWindow != nullptr) {
        videoWindow->put_Visible(OAFALSE);
        videoWindow->put_Owner(nullptr);
        videoWindow->put_Visible(OAFALSE);
      }
      SafeRelease(videoWindow);
    } else {
      // Left on the pane as it is: neither hidden, nor detached, nor released.
      AbandonUntilExit(videoWindow);
      videoWindow = nullptr;
    }
  }
  SafeRelease(audio);
  SafeRelease(video);
  SafeRelease(seeking);
  if (control != nullptr) {
    control->Stop();
    SafeRelease(control);
  }
  ClearPath();
  duration = 0;
  frameRate = 0;
  nativeWidth = 0;
  nativeHeight = 0;
}

bool CDSWindowed::Open(const char* movie, int* width, int* height, double* fps, double* seconds) {
  wchar_t widePath[kWidePathSize];
  if (!WidenPath(movie, widePath)) return false;
  if (graph == nullptr) return false;
  if (width == nullptr || height == nullptr || fps == nullptr || seconds == nullptr) return false;
  ReleaseInterfaces();

  // Only a complete rendering counts: a partial one (a stream without its
  // decoder) reports a success code other than S_OK.
  bool ok = graph->RenderFile(widePath, nullptr) == S_OK;
  long videoWidth = 0;
  long videoHeight = 0;
  REFTIME frameDuration = 0;
  LONGLONG length = 0;
  ok = ok && Query(graph, IID_IBasicVideo, &video) == S_OK;
  ok = ok && video->GetVideoSize(&videoWidth, &videoHeight) == S_OK;
  ok = ok && video->get_AvgTimePerFrame(&frameDuration) == S_OK;
  ok = ok && Query(graph, IID_IMediaControl, &control) == S_OK;
  ok = ok && Query(graph, IID_IMediaSeeking, &seeking) == S_OK;
  // Its seeks are in whole milliseconds (WindowedTimeFromSeconds).
  ok = ok && SetSeekResolution(graph, kUnitsPerMillisecond) == S_OK;
  ok = ok && seeking->GetDuration(&length) == S_OK;
  ok = ok && Query(graph, IID_IBasicAudio, &audio) == S_OK;
  if (!ok) {
    ReleaseInterfaces();
    return false;
  }

  RememberPath(movie);
  nativeWidth = static_cast<int>(videoWidth);
  nativeHeight = static_cast<int>(videoHeight);
  duration = ExactSecondsFromTime(length);
  frameRate = FrameRateFromDuration(frameDuration);
  *width = nativeWidth;
  *height = nativeHeight;
  *fps = frameRate;
  *seconds = duration;
  return true;
}

bool CDSWindowed::PrepareVideo(int width, int height) {
  for (int passes = 0; passes < 2; ++passes) {
    if (graph == nullptr) return false;
    SafeRelease(videoWindow);  // a window from an earlier call is not kept twice
    if (Query(graph, IID_IVideoWindow, &videoWindow) != S_OK) return false;
    if (videoWindow->put_Owner(notifyWindow) != S_OK) return false;
    windowWidth = width;
    windowHeight = height;
    videoWindow->put_WindowStyle(static_cast<long>(WS_CHILD | WS_CLIPSIBLINGS));
    videoWindow->SetWindowPosition(0, 0, width, height);
    Seek(0.0);  // shows the first frame
    // A movie whose first frame cannot be shown (an output that fails, a file
    // with no picture to decode) is not open.
    if (!WaitForFirstFrame(control, graph)) return false;
    if (!DoubleOpen) return true;

    // The double open: the first video window stays on the pane, the movie
    // is opened again in a fresh graph, once per DoubleOpen.
    char movie[sizeof path];
    std::snprintf(movie, sizeof movie, "%s", path);
    ReleaseInterfaces();
    DoubleOpen = false;
    Reset();
    int ignoredWidth = 0;
    int ignoredHeight = 0;
    double ignoredFps = 0;
    double ignoredSeconds = 0;
    if (!Open(movie, &ignoredWidth, &ignoredHeight, &ignoredFps, &ignoredSeconds)) return false;
  }
  return false;
}

bool CDSWindowed::SetVideoSize(int width, int height) {
  if (videoWindow == nullptr) return false;
  if (videoWindow->SetWindowPosition(0, 0, width, height) != S_OK) return false;
  windowWidth = width;
  windowHeight = height;
  return true;
}

bool CDSWindowed::Seek(double seconds) {
  LONGLONG position = WindowedTimeFromSeconds(seconds);
  if (seeking == nullptr) return false;
  if (!std::isfinite(seconds)) return false;  // no position to go to
  OAFilterState state = State_Stopped;
  if (control != nullptr) control->GetState(kSeekStateWaitMs, &state);
  // A running pipeline would show a frame or two past the new position before
  // the pause below takes hold: pause it first, so that the frame it stops on
  // is the one asked for.
  if (control != nullptr && state == State_Running) control->Pause();
  if (seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning) != S_OK) {
    return false;
  }
  if (control == nullptr) return true;
  // Cue the new frame and stay paused on it, also when the movie was running.
  control->GetState(kSeekStateWaitMs, &state);
  control->StopWhenReady();
  control->GetState(kSeekStateWaitMs, &state);
  control->Pause();
  control->GetState(kSeekStateWaitMs, &state);
  return true;
}

bool CDSWindowed::Play() {
  if (control != nullptr) control->Run();
  return true;
}

bool CDSWindowed::Pause() {
  if (control == nullptr) return false;
  if (control->Pause() != S_OK) return false;
  OAFilterState state = State_Stopped;
  control->GetState(kShortStateWaitMs, &state);
  return true;
}

bool CDSWindowed::Stop() {
  if (control == nullptr) return false;
  if (control->Stop() != S_OK) return false;
  OAFilterState state = State_Stopped;
  control->GetState(kShortStateWaitMs, &state);
  return true;
}

bool CDSWindowed::SetVolume(int level) {
  if (audio == nullptr) return false;
  return audio->put_Volume(AttenuationFromLevel(level)) == S_OK;
}

bool CDSWindowed::GetPosition(double* seconds) {
  if (seeking == nullptr || seconds == nullptr) return false;
  LONGLONG current = 0;
  LONGLONG stop = 0;
  if (seeking->GetPositions(&current, &stop) != S_OK) return false;
  *seconds = SecondsFromTime(current);
  return true;
}

bool CDSWindowed::GetFramePosition(double* seconds) {
  if (graph == nullptr || seconds == nullptr) return false;
  ShownFrame frame;
  if (GetShownFrame(graph, &frame) != S_OK) return false;
  *seconds = ExactSecondsFromTime(frame.start);  // a frame's own start, not cut to milliseconds
  return true;
}

void CDSWindowed::PaintVideo(HDC) {
  if (control == nullptr) return;
  OAFilterState state = State_Stopped;
  // A movie asked to run stays running, also while it is still on its way
  // (GetState then answers VFW_S_STATE_INTERMEDIATE): a paint that re-cued it
  // would pause a movie that has just been started.
  if (SUCCEEDED(control->GetState(kShortStateWaitMs, &state)) && state == State_Running) return;
  if (control->StopWhenReady() < 0) return;
  control->GetState(kShortStateWaitMs, &state);
  control->Pause();
  control->GetState(kShortStateWaitMs, &state);
}

void CDSWindowed::GetRendererName(char* out) {
  if (out == nullptr) return;
  std::snprintf(out, 256, "%s", "Legacy Video Renderer");
}

HRESULT CDSWindowed::DrainEvents(GraphEventCallback* callback) { return DeliverGraphEvents(events, callback); }
