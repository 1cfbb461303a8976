#include "movie/CDSWindowless.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "movie/MediaUnits.h"
#include "movie/StateWaits.h"
#include "movie/RendererSelection.h"
#include "movie/WidePath.h"
#include "platform/media/MediaProbe.h"

CDSWindowless::~CDSWindowless() { DeleteGraphPlayer(); }

void CDSWindowless::DeleteGraphPlayer() {
  DropStandby();
  if (graphPlayer) graphPlayer->TearDown();
  graphPlayer.reset();
}

void CDSWindowless::DropStandby() {
  if (standby) standby->TearDown();
  standby.reset();
  standbyPosition = -1;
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
  DropStandby();  // it stood in the movie open until now
  standbyRefused = false;
  placed = false;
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
  placed = true;
  placedWidth = width;
  placedHeight = height;
  if (standby && standby->videoRenderer) {
    const RECT parked = ParkedPlacement();
    standby->videoRenderer->PlaceVideo(standby->videoWindow, &parked);
  }
  return true;
}

RECT CDSWindowless::Placement() const { return RECT{0, 0, placedWidth, placedHeight}; }

// Far right of any pane, inside the pane's window: the sink is complete and
// draws as it will once swapped in, but nowhere that shows. Not left of it:
// the GL sink takes a place left or above the window's origin for "the whole
// window". X places windows within 16 bits, so 16384 leaves room for any
// picture width a pane can have.
RECT CDSWindowless::ParkedPlacement() const {
  constexpr int kParkedLeft = 16384;
  return RECT{kParkedLeft, 0, kParkedLeft + placedWidth, placedHeight};
}

bool CDSWindowless::Seek(double seconds) {
  if (!graphPlayer) return false;
  if (!std::isfinite(seconds)) return false;  // no position to go to
  const REFERENCE_TIME position = WindowlessTimeFromSeconds(seconds);
  if (SwapInStandby(position)) return true;
  return graphPlayer->SeekTo(position) == S_OK;
}

bool CDSWindowless::KeepStandbyAt(double seconds) {
  if (!graphPlayer || !graphPlayer->videoRenderer || graphPlayer->installedCandidate < 0) return false;
  if (!std::isfinite(seconds) || !placed || path[0] == '\0') return false;  // not yet: asked again later
  // A sink that draws over the whole pane wherever it is placed would show
  // the standby's frames: no standby for it.
  if (GetPictureKeepsToItsPlace(graphPlayer->graph) != S_OK) return false;
  if (!standby && (standbyRefused || !OpenStandby())) {
    standbyRefused = true;  // not tried again before the next open
    return false;
  }
  const REFERENCE_TIME position = WindowlessTimeFromSeconds(seconds);
  if (position == standbyPosition) return true;
  if (standby->SendTo(position) != S_OK) {
    DropStandby();
    standbyRefused = true;
    return false;
  }
  standbyPosition = position;
  return true;
}

// The same movie with the same renderer, its picture parked outside the pane
// from the first frame on and its events kept to itself.
bool CDSWindowless::OpenStandby() {
  wchar_t widePath[kWidePathSize];
  if (!WidenPath(path, widePath)) return false;
  auto second = std::make_unique<GraphPlayer>(graphPlayer->videoWindow, false);
  second->eventWindow = nullptr;
  second->volume = graphPlayer->volume;
  second->placement = ParkedPlacement();
  const HRESULT hr = second->OpenFile(widePath, graphPlayer->installedCandidate);
  if (hr != S_OK || second->installedCandidate != graphPlayer->installedCandidate || !second->videoRenderer) {
    second->TearDown();
    return false;
  }
  standby = std::move(second);
  standbyPosition = -1;
  return true;
}

bool CDSWindowless::SwapInStandby(REFERENCE_TIME position) {
  if (!standby || position != standbyPosition) return false;
  // A running movie goes on in its own graph; a seek there decodes as ever.
  if (graphPlayer->state != PlayState::Stopped && graphPlayer->state != PlayState::Paused) return false;
  // Its frame may still be decoding (sent there a moment ago): waited for as
  // a seek's frame is, at most as long.
  OAFilterState pipelineState = State_Stopped;
  HRESULT hr = VFW_S_STATE_INTERMEDIATE;
  for (int waits = 0; waits < 4 && hr == VFW_S_STATE_INTERMEDIATE; ++waits) {
    hr = standby->control->GetState(kSeekStateWaitMs, &pipelineState);
  }
  if (FAILED(hr)) {  // the ordinary seek then tells what failed
    DropStandby();
    standbyRefused = true;  // a graph that failed once would cost an open at every step
    return false;
  }
  // The standby's picture into the pane first, then the other's out: the
  // pane shows the old frame until the new one is drawn over it.
  const RECT shown = Placement();
  const RECT parked = ParkedPlacement();
  standby->videoRenderer->PlaceVideo(standby->videoWindow, &shown);
  graphPlayer->videoRenderer->PlaceVideo(graphPlayer->videoWindow, &parked);
  graphPlayer->events->SetNotifyWindow(nullptr, 0, 0);
  standby->eventWindow = std::exchange(graphPlayer->eventWindow, nullptr);
  standby->events->SetNotifyWindow(standby->eventWindow, static_cast<long>(standby->eventMessage), 0);
  standby->state = std::exchange(graphPlayer->state, PlayState::Stopped);
  if (standby->state == PlayState::Paused) standby->control->Pause();  // paused already: reported as such
  std::swap(graphPlayer, standby);
  standbyPosition = -1;  // the graph let go stands where the movie stood
  return true;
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
  if (standby) {
    standby->volume = graphPlayer->volume;
    if (standby->audioPresent && standby->audio != nullptr) standby->audio->put_Volume(standby->volume);
  }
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
