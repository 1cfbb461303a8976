#include "movie/CDSWindowless.h"

#include <cmath>
#include <cstdio>

#include "movie/MediaUnits.h"
#include "movie/StateWaits.h"
#include "movie/RendererSelection.h"
#include "movie/WidePath.h"
#include "platform/media/MediaProbe.h"

CDSWindowless::~CDSWindowless() { DeleteGraphPlayer(); }

void CDSWindowless::DeleteGraphPlayer() {
  if (graphPlayer) graphPlayer->TearDown();
  graphPlayer.reset();
}

bool CDSWindowless::AttachWindow(HWND window) {
  DeleteGraphPlayer();
  graphPlayer = std::make_unique<GraphPlayer>(window, DoubleOpen);
  notifyWindow = window;
  return true;
}

bool CDSWindowless::Reset() {
  const HWND window = notifyWindow;
  DeleteGraphPlayer();
  ClearBase();
  return AttachWindow(window);
}

bool CDSWindowless::Open(const char* movie, int* width, int* height, double* fps, double* seconds) {
  openTimedOut = false;
  wchar_t widePath[kWidePathSize];
  if (!WidenPath(movie, widePath)) return false;
  if (!graphPlayer) return false;
  const HRESULT hr = graphPlayer->OpenFile(widePath);
  openTimedOut = hr == VFW_E_TIMEOUT;
  if (hr != S_OK) return false;
  if (graphPlayer->QueryMediaInfo(fps, width, height, seconds) != S_OK) return false;
  RememberPath(movie);
  return true;
}

bool CDSWindowless::PrepareVideo(int width, int height) {
  for (int passes = 0; passes < 2; ++passes) {
    if (!SetVideoSize(width, height)) return false;
    Seek(0.0);  // shows the first frame
    if (!DoubleOpen) return true;

    // The double open: a fresh graph player opens the movie again, once per
    // DoubleOpen. A kept graph (VMR-7 forced) is abandoned on the way.
    char movie[sizeof path];
    std::snprintf(movie, sizeof movie, "%s", path);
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

bool CDSWindowless::SetVideoSize(int width, int height) {
  if (!graphPlayer) return false;
  if (!graphPlayer->videoRenderer) return true;
  const RECT destination{0, 0, width, height};
  if (graphPlayer->videoRenderer->PlaceVideo(graphPlayer->videoWindow, &destination) != S_OK) return false;
  if (graphPlayer->keepGraphArmed) graphPlayer->keepGraph = true;
  return true;
}

bool CDSWindowless::Seek(double seconds) {
  if (!graphPlayer) return false;
  if (!std::isfinite(seconds)) return false;  // no position to go to
  return graphPlayer->SeekTo(WindowlessTimeFromSeconds(seconds)) == S_OK;
}

bool CDSWindowless::Play() {
  if (!graphPlayer || graphPlayer->control == nullptr) return false;
  if (graphPlayer->state != PlayState::Paused && graphPlayer->state != PlayState::Stopped) return false;
  const HRESULT hr = graphPlayer->control->Run();
  if (FAILED(hr)) return false;
  graphPlayer->state = PlayState::Running;
  return hr == S_OK;
}

bool CDSWindowless::Pause() {
  if (!graphPlayer || graphPlayer->control == nullptr) return false;
  if (graphPlayer->state != PlayState::Running) return false;
  // S_FALSE: a movie started a moment ago has not shown its first frame yet
  // and pauses once it has. The pause is still done: counting it as refused
  // would leave the player Running, and the next Play would be refused.
  if (FAILED(graphPlayer->control->Pause())) return false;
  OAFilterState state = State_Stopped;
  graphPlayer->control->GetState(kShortStateWaitMs, &state);
  graphPlayer->state = PlayState::Paused;
  return true;
}

bool CDSWindowless::Stop() {
  if (!graphPlayer || graphPlayer->control == nullptr) return false;
  if (graphPlayer->state != PlayState::Running && graphPlayer->state != PlayState::Paused) return false;
  if (FAILED(graphPlayer->control->Stop())) return false;  // S_FALSE as for Pause
  OAFilterState state = State_Stopped;
  graphPlayer->control->GetState(kShortStateWaitMs, &state);
  graphPlayer->state = PlayState::Stopped;
  return true;
}

bool CDSWindowless::SetVolume(int level) {
  if (!graphPlayer) return false;
  graphPlayer->volume = AttenuationFromLevel(level);
  if (graphPlayer->audioPresent && graphPlayer->audio != nullptr) {
    return graphPlayer->audio->put_Volume(graphPlayer->volume) == S_OK;
  }
  return true;  // applied by the next OpenFile
}

bool CDSWindowless::GetPosition(double* seconds) {
  if (!graphPlayer || graphPlayer->seeking == nullptr || seconds == nullptr) return false;
  LONGLONG current = 0;
  if (graphPlayer->seeking->GetCurrentPosition(&current) != S_OK) return false;
  *seconds = SecondsFromTime(current);
  return true;
}

bool CDSWindowless::GetFramePosition(double* seconds) {
  if (!graphPlayer || graphPlayer->graph == nullptr || seconds == nullptr) return false;
  ShownFrame frame;
  if (GetShownFrame(graphPlayer->graph, &frame) != S_OK) return false;
  *seconds = ExactSecondsFromTime(frame.start);  // a frame's own start, not cut to milliseconds
  return true;
}

void CDSWindowless::PaintVideo(HDC dc) {
  if (graphPlayer && graphPlayer->videoRenderer) {
    graphPlayer->videoRenderer->PaintVideo(graphPlayer->videoWindow, dc);
  }
}

void CDSWindowless::GetRendererName(char* out) {
  if (out == nullptr) return;
  const char* name = "Empty";
  if (graphPlayer) {
    name = graphPlayer->videoRenderer ? graphPlayer->videoRenderer->Name() : "No windowless renderer loaded";
  }
  std::snprintf(out, 256, "%s", name);
}

HRESULT CDSWindowless::DrainEvents(GraphEventCallback* callback) {
  if (!graphPlayer) return E_UNEXPECTED;
  return graphPlayer->DrainEvents(callback);
}
