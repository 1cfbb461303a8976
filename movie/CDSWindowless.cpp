#include "movie/CDSWindowless.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "movie/MediaUnits.h"
#include "movie/StateWaits.h"
#include "movie/RendererSelection.h"
#include "movie/StandbyRoom.h"
#include "movie/WidePath.h"
#include "platform/media/MediaProbe.h"

CDSWindowless::~CDSWindowless() { DeleteGraphPlayer(); }

void CDSWindowless::DeleteGraphPlayer() {
  DropStandbys();
  if (graphPlayer) graphPlayer->TearDown();
  graphPlayer.reset();
}

void CDSWindowless::DropStandbys() {
  for (Standby& standby : standbys) standby.graph->TearDown();
  standbys.clear();
  shownPosition = -1;
}

void CDSWindowless::DropStandby(Standby* standby) {
  standby->graph->TearDown();
  standbys.erase(standbys.begin() + (standby - standbys.data()));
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
  DropStandbys();  // they stood in the movie open until now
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
  const RECT parked = ParkedPlacement();
  for (Standby& standby : standbys) standby.graph->videoRenderer->PlaceVideo(standby.graph->videoWindow, &parked);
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
  const bool sought = graphPlayer->SeekTo(position) == S_OK;
  // A paused graph is on its way there and stays; a running one moves on.
  const bool stays = graphPlayer->state == PlayState::Stopped || graphPlayer->state == PlayState::Paused;
  shownPosition = sought && stays ? position : -1;
  return sought;
}

bool CDSWindowless::KeepStandbyAt(double seconds) {
  if (!graphPlayer || !graphPlayer->videoRenderer || graphPlayer->installedCandidate < 0) return false;
  if (!std::isfinite(seconds) || !placed || path[0] == '\0') return false;  // not yet: asked again later
  // A sink that draws over the whole pane wherever it is placed would show
  // the standbys' frames: none for it.
  if (GetPictureKeepsToItsPlace(graphPlayer->graph) != S_OK) return false;
  const REFERENCE_TIME position = WindowlessTimeFromSeconds(seconds);
  if (position < 0) return false;
  ++standbyAsks;
  if (position == shownPosition) return true;  // the pane's own graph stands there
  if (Standby* kept = StandbyFor(position)) {
    kept->lastAsked = standbyAsks;
    return true;
  }
  if (!standbyRefused && (standbys.empty() || RoomForAnotherStandby())) {
    std::unique_ptr<GraphPlayer> opened = OpenStandby();
    if (opened) {
      standbys.push_back(Standby{std::move(opened), -1, 0});
    } else {
      standbyRefused = true;  // not tried again before the next open
    }
  }
  if (standbys.empty()) return false;
  // A new one is the last and has never been asked for: it goes first.
  Standby* sent = &standbys.front();
  for (Standby& standby : standbys) {
    if (standby.lastAsked <= sent->lastAsked) sent = &standby;
  }
  if (sent->graph->SendTo(position) != S_OK) {
    DropStandby(sent);
    standbyRefused = true;
    return false;
  }
  sent->position = position;
  sent->lastAsked = standbyAsks;
  return true;
}

// Always room for one; for a second, the movie's pictures must fit in the
// memory available now.
bool CDSWindowless::RoomForAnotherStandby() const {
  constexpr std::size_t kMostStandbys = 2;
  if (standbys.empty()) return true;
  if (standbys.size() >= kMostStandbys) return false;
  long width = 0;
  long height = 0;
  if (graphPlayer->videoRenderer->GetNativeSize(&width, &height) != S_OK) return false;
  MEMORYSTATUSEX memory;
  return GlobalMemoryStatusEx(&memory) && RoomForAnotherGraph(width, height, memory.ullAvailPhys);
}

CDSWindowless::Standby* CDSWindowless::StandbyFor(REFERENCE_TIME position) {
  if (position < 0) return nullptr;
  for (Standby& standby : standbys) {
    if (standby.position == position) return &standby;
  }
  return nullptr;
}

GraphPlayer* CDSWindowless::StandbyAt(double seconds) const {
  const REFERENCE_TIME position = WindowlessTimeFromSeconds(seconds);
  for (const Standby& standby : standbys) {
    if (standby.position == position) return standby.graph.get();
  }
  return nullptr;
}

// The same movie with the same renderer, its picture parked outside the pane
// from the first frame on and its events kept to itself.
std::unique_ptr<GraphPlayer> CDSWindowless::OpenStandby() {
  wchar_t widePath[kWidePathSize];
  if (!WidenPath(path, widePath)) return nullptr;
  auto opened = std::make_unique<GraphPlayer>(graphPlayer->videoWindow, false);
  opened->eventWindow = nullptr;
  opened->volume = graphPlayer->volume;
  opened->placement = ParkedPlacement();
  const HRESULT hr = opened->OpenFile(widePath, graphPlayer->installedCandidate);
  if (hr != S_OK || opened->installedCandidate != graphPlayer->installedCandidate || !opened->videoRenderer) {
    opened->TearDown();
    return nullptr;
  }
  return opened;
}

bool CDSWindowless::SwapInStandby(REFERENCE_TIME position) {
  Standby* kept = StandbyFor(position);
  if (kept == nullptr) return false;
  // A running movie goes on in its own graph; a seek there decodes as ever.
  if (graphPlayer->state != PlayState::Stopped && graphPlayer->state != PlayState::Paused) return false;
  GraphPlayer* incoming = kept->graph.get();
  // Its frame may still be decoding (sent there a moment ago): waited for as
  // a seek's frame is, at most as long.
  OAFilterState pipelineState = State_Stopped;
  HRESULT hr = VFW_S_STATE_INTERMEDIATE;
  for (int waits = 0; waits < 4 && hr == VFW_S_STATE_INTERMEDIATE; ++waits) {
    hr = incoming->control->GetState(kSeekStateWaitMs, &pipelineState);
  }
  if (FAILED(hr)) {  // the ordinary seek then tells what failed
    DropStandby(kept);
    standbyRefused = true;  // a graph that failed once would cost an open at every step
    return false;
  }
  // The standby's picture into the pane first, then the other's out: the
  // pane shows the old frame until the new one is drawn over it.
  const RECT shown = Placement();
  const RECT parked = ParkedPlacement();
  incoming->videoRenderer->PlaceVideo(incoming->videoWindow, &shown);
  graphPlayer->videoRenderer->PlaceVideo(graphPlayer->videoWindow, &parked);
  graphPlayer->events->SetNotifyWindow(nullptr, 0, 0);
  incoming->eventWindow = std::exchange(graphPlayer->eventWindow, nullptr);
  incoming->events->SetNotifyWindow(incoming->eventWindow, static_cast<long>(incoming->eventMessage), 0);
  incoming->state = std::exchange(graphPlayer->state, PlayState::Stopped);
  if (incoming->state == PlayState::Paused) incoming->control->Pause();  // paused already: reported as such
  std::swap(graphPlayer, kept->graph);
  // The graph let go is a standby where it stood, first in line to be sent on.
  kept->position = std::exchange(shownPosition, position);
  kept->lastAsked = 0;
  return true;
}

bool CDSWindowless::Play() {
  if (!graphPlayer || graphPlayer->control == nullptr) return false;
  if (graphPlayer->state != PlayState::Paused && graphPlayer->state != PlayState::Stopped) return false;
  const HRESULT hr = graphPlayer->control->Run();
  if (FAILED(hr)) return false;
  graphPlayer->state = PlayState::Running;
  shownPosition = -1;  // on its way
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
  for (Standby& standby : standbys) {
    standby.graph->volume = graphPlayer->volume;
    if (standby.graph->audioPresent && standby.graph->audio != nullptr) {
      standby.graph->audio->put_Volume(standby.graph->volume);
    }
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
