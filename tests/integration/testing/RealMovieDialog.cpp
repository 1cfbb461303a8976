#include "tests/integration/testing/RealMovieDialog.h"

#include <algorithm>

#include "movie/CDSBase.h"
#include "movie/CDSWindowless.h"
#include "movie/PlayerFactory.h"
#include "movie/RealPlayers.h"
#include "movie/RendererSelection.h"
#include "platform/media/Com.h"
#include "platform/media/FilterGraph.h"
#include "platform/media/GraphInterfaces.h"
#include "platform/media/MediaSettings.h"
#include "tests/integration/testing/ObservedPlayer.h"
#include "tests/movie/testing/TestPane.h"

namespace integration {
namespace {

// Progress that posts nothing (a movie playing on) is looked at this often.
constexpr std::chrono::milliseconds kLookAgain{20};
// How often the dialog's clock catches up with real time while a movie plays:
// well under a frame.
constexpr std::chrono::milliseconds kRealTimeStep{2};
// A pipeline state change is given this long to settle.
constexpr long kStateWaitMs = 5000;

}  // namespace

std::string MoviePath(const char* name) { return std::string(VELTA_MOVIE_DIR) + "/" + name; }

RealMovieDialog::RealMovieDialog() : driver_(std::make_unique<DialogDriver>()), ui(*driver_) {}

RealMovieDialog::~RealMovieDialog() = default;

void RealMovieDialog::SetUp() {
  // Off-screen sinks that keep the frame shown and play on the clock, as a
  // real video sink does; the audio plays silently on the same clock.
  DrawVideoOffScreen();
  PlaySoundOffScreen();
  // The program's start: the real players behind the dialog's makers, free
  // renderer selection with the double open armed.
  InstallRealPlayers();
  SetNotifyPoster(&player_test::PostAndCount);  // the core's PostMessage, counted for PumpUntil
  auto observed = [this](PlayerMaker real) {
    return [this, real] { return std::unique_ptr<CDS>(new ObservedPlayer(real(), &paneEvents_)); };
  };
  SetWindowlessPlayerMaker(observed(SetWindowlessPlayerMaker(nullptr)));
  SetWindowedPlayerMaker(observed(SetWindowedPlayerMaker(nullptr)));
  savedMode_ = RendererMode;
  savedDoubleOpen_ = DoubleOpen;
  RendererMode = 0;
  DoubleOpen = true;
  ui.app.CntDwnSel = 0;
}

void RealMovieDialog::TearDown() {
  driver_.reset();  // the window, its player and the player's pipeline go first
  RendererMode = savedMode_;
  DoubleOpen = savedDoubleOpen_;
  ResetMediaOutputElements();
  SetNotifyPoster(nullptr);
  CoUninitialize();
}

bool RealMovieDialog::OpenMovie(const char* movie) {
  const bool chosen = ui.OpenMovieFile(MoviePath(movie));
  return chosen && ui.dlg->moviePath[0] != '\0';
}

bool RealMovieDialog::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int seen = player_test::WaitForPostsAfter(0, std::chrono::milliseconds(0));
  for (;;) {
    ui.RunPending();
    if (done()) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    seen = player_test::WaitForPostsAfter(seen, std::min(left, kLookAgain));
  }
}

bool RealMovieDialog::PlayInRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  using std::chrono::steady_clock;
  const auto begin = steady_clock::now();
  auto shown = begin;  // the real time the dialog's clock has caught up with
  int seen = player_test::WaitForPostsAfter(0, std::chrono::milliseconds(0));
  for (;;) {
    const auto now = steady_clock::now();
    const auto step = std::chrono::duration_cast<std::chrono::milliseconds>(now - shown);
    shown += step;
    ui.Advance(static_cast<DWORD>(step.count()));
    if (done()) return true;
    if (now - begin > limit) return false;
    seen = player_test::WaitForPostsAfter(seen, kRealTimeStep);
  }
}

CDS* RealMovieDialog::RealPlayer() const {
  auto* observed = ui.dlg != nullptr ? dynamic_cast<ObservedPlayer*>(ui.dlg->player.get()) : nullptr;
  return observed != nullptr ? observed->Inner() : nullptr;
}

IUnknown* RealMovieDialog::MovieGraph() const {
  CDS* player = RealPlayer();
  if (auto* windowless = dynamic_cast<CDSWindowless*>(player)) {
    return windowless->Engine() != nullptr ? windowless->Engine()->graph : nullptr;
  }
  if (auto* base = dynamic_cast<CDSBase*>(player)) return base->Graph();
  return nullptr;
}

ShownFrame RealMovieDialog::FrameShown() const {
  ShownFrame frame{-1, -1};
  IUnknown* graph = MovieGraph();
  if (graph == nullptr || GetShownFrame(graph, &frame) != S_OK) return ShownFrame{-1, -1};
  return frame;
}

long RealMovieDialog::PipelineState() const {
  IUnknown* graph = MovieGraph();
  if (graph == nullptr) return -1;
  IMediaControl* control = nullptr;
  if (graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)) != S_OK) return -1;
  OAFilterState state = -1;
  control->GetState(kStateWaitMs, &state);
  control->Release();
  return state;
}

int RealMovieDialog::PipelineSeeks() const {
  IUnknown* graph = MovieGraph();
  int seeks = -1;
  if (graph == nullptr || GetPipelineSeekCount(graph, &seeks) != S_OK) return -1;
  return seeks;
}

bool RealMovieDialog::SetElementCaps(const char* name, const char* caps) const {
  auto* graph = dynamic_cast<FilterGraph*>(MovieGraph());
  if (graph == nullptr) return false;
  GstElement* element = gst_bin_get_by_name(GST_BIN(graph->Pipeline()), name);
  if (element == nullptr) return false;
  GstCaps* parsed = gst_caps_from_string(caps);
  g_object_set(element, "caps", parsed, nullptr);
  gst_caps_unref(parsed);
  gst_object_unref(element);
  return true;
}

bool RealMovieDialog::PlaysWindowless() const {
  return dynamic_cast<CDSWindowless*>(RealPlayer()) != nullptr;
}

std::string RealMovieDialog::RendererInfo() {
  ui.ClearMessageBoxes();
  ui.PressCtrlShift(VK_F1);
  return ui.LastMessageBox();
}

}  // namespace integration
