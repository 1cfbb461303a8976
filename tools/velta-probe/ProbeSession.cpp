#include "tools/velta-probe/ProbeSession.h"

#include <chrono>
#include <thread>

#include "movie/MediaUnits.h"
#include "movie/RealPlayers.h"
#include "movie/RendererSelection.h"
#include "platform/core/ControlProcs.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Window.h"
#include "platform/media/MediaProbe.h"

namespace {

constexpr const char* kPaneClass = "VeltaProbePane";
constexpr UINT kGraphNotify = WM_APP + 1;
constexpr auto kFrameWait = std::chrono::seconds(5);
constexpr auto kSettled = std::chrono::milliseconds(250);

// Has to be null before the player it names is destroyed, because PaneProc can run whenever
// messages are dispatched or sent to the pane.
CDS* thePlayer = nullptr;  // whose events the pane drains

// Events are taken off the queue as the pane takes them; the probe itself
// needs none of them.
class IgnoreEvents : public GraphEventCallback {
 public:
  void OnEvent(long, LONG_PTR, LONG_PTR) override {}
};

LRESULT PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kGraphNotify && thePlayer != nullptr) {
    IgnoreEvents callback;
    thePlayer->DrainEvents(&callback);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

double Milliseconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

}  // namespace

ProbeSession::ProbeSession() {
  InstallRealPlayers();
  RegisterWindowClass(kPaneClass, &PaneProc);
  pane_ = CreateWindowEx(0, kPaneClass, "Movie Pane", 0, 0, 0, 320, 240, nullptr, 0);
}

ProbeSession::~ProbeSession() {
  // Cleared first, so that a message reaching the pane during the teardown finds no player to
  // drain. The window goes last because the players are attached to it.
  thePlayer = nullptr;
  windowless_.reset();
  windowed_.reset();
  DestroyWindow(pane_);
}

void ProbeSession::PumpPosted() { PumpWaitingMessages(); }

bool ProbeSession::OpenMovie(const char* path, int rendererMode) {
  RendererMode = rendererMode;
  DoubleOpen = true;  // as at program start
  windowless_ = std::make_unique<CDSWindowless>();
  windowless_->AttachWindow(pane_);
  player_ = windowless_.get();
  thePlayer = player_;
  if (!windowless_->Open(path, &width_, &height_, &fps_, &seconds_)) {
    // Runs what the failed attempt left in the queue while its player still exists; only then is
    // the pointer cleared and the player destroyed.
    PumpPosted();
    thePlayer = nullptr;
    windowless_.reset();
    windowed_ = std::make_unique<CDSWindowed>();
    windowed_->AttachWindow(pane_);
    player_ = windowed_.get();
    thePlayer = player_;
    if (!windowed_->Open(path, &width_, &height_, &fps_, &seconds_)) return false;
  }
  if (!player_->PrepareVideo(width_, height_)) return false;
  PumpPosted();
  return true;
}

IUnknown* ProbeSession::MovieGraph() const {
  if (windowless_ && windowless_->Engine() != nullptr) return windowless_->Engine()->graph;
  if (windowed_) return windowed_->Graph();
  return nullptr;
}

ProbeResult ProbeSession::Facts() const {
  ProbeResult result;
  result.width = width_;
  result.height = height_;
  result.fps = fps_;
  result.duration = seconds_;
  char name[256] = {};
  if (player_ != nullptr) player_->GetRendererName(name);
  result.renderer = name;
  if (windowless_ && windowless_->Engine() != nullptr) {
    result.audio = windowless_->Engine()->audioPresent != FALSE;
  } else if (MovieGraph() != nullptr) {
    double amplitude = 0;  // an automatic graph has an audio renderer only for an audio stream
    // Only the success of the call counts; the amplitude itself is dropped.
    result.audio = SUCCEEDED(GetOutputAmplitude(MovieGraph(), &amplitude));
  }
  return result;
}

ProbeSeek ProbeSession::SeekAndWait(double seconds) {
  ProbeSeek seek;
  seek.t = seconds;
  // The player's own conversion: the frame asked for is the one at the
  // position it seeks to.
  const REFERENCE_TIME target =
      windowless_ ? WindowlessTimeFromSeconds(seconds) : WindowedTimeFromSeconds(seconds);
  // How far after it the frame shown may start: the windowed player's
  // positions are cut to whole milliseconds.
  const REFERENCE_TIME slack = windowless_ ? kRoundedStampSlack : kUnitsPerMillisecond;
  const auto start = std::chrono::steady_clock::now();
  player_->Seek(seconds);
  // The frame at the position, or, when none comes (a position past the end
  // of the video), whatever stays shown once nothing has changed for a while.
  ShownFrame frame;
  bool known = false;
  ShownFrame last{-1, -1};
  bool lastKnown = false;
  auto lastChanged = std::chrono::steady_clock::now();
  for (;;) {
    PumpPosted();
    const auto now = std::chrono::steady_clock::now();
    known = GetShownFrame(MovieGraph(), &frame) == S_OK;
    if (known && frame.start <= target + slack && target < frame.start + frame.duration) break;
    if (known != lastKnown || (known && (frame.start != last.start || frame.duration != last.duration))) {
      lastKnown = known;
      last = frame;
      lastChanged = now;
    }
    if (now - lastChanged > kSettled || now - start > kFrameWait) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  seek.ms = Milliseconds(std::chrono::steady_clock::now() - start);
  seek.frameKnown = known;
  if (seek.frameKnown) {
    seek.framePts = ExactSecondsFromTime(frame.start);
    seek.frameDuration = ExactSecondsFromTime(frame.duration);
  }
  double position = 0;
  if (player_->GetPosition(&position)) {
    seek.positionKnown = true;
    seek.position = position;
  }
  return seek;
}
