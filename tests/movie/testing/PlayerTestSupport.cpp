/*
 * Prepares the media runtime for each player test and opens movies in either kind of player. SetUp
 * saves the global renderer settings before overwriting them, and TearDown restores them and
 * clears the hooks a test may have installed. The other helpers wait for a pipeline to settle
 * before judging its state or its frame.
 */
#include "tests/movie/testing/PlayerTestSupport.h"

#include "movie/RendererSelection.h"
#include "platform/media/Com.h"
#include "platform/media/MediaSettings.h"

namespace player_test {

std::string MoviePath(const char* name) { return std::string(VELTA_MOVIE_DIR) + "/" + name; }

void PlayerTest::SetUp() {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  // Off-screen sinks that keep the frame shown and play on the clock, as a
  // real video sink does.
  DrawVideoOffScreen();
  PlaySoundOffScreen();
  savedMode_ = RendererMode;
  savedDoubleOpen_ = DoubleOpen;
  RendererMode = 0;
  DoubleOpen = false;
}

// Players held by a test body's local variables are destroyed before this runs, so their graphs
// are gone when CoUninitialize ends the runtime.
void PlayerTest::TearDown() {
  RendererMode = savedMode_;
  DoubleOpen = savedDoubleOpen_;
  ResetMediaOutputElements();
  SetNotifyPoster(nullptr);
  SetNativeWindowResolver(nullptr);
  CoUninitialize();
}

std::unique_ptr<CDSWindowless> PlayerTest::OpenWindowless(const char* movie, MovieFacts* facts, HWND pane) {
  auto player = std::make_unique<CDSWindowless>();
  player->AttachWindow(pane);
  // Gives Open somewhere to write when the caller wants no facts.
  MovieFacts ignored;
  MovieFacts* out = facts != nullptr ? facts : &ignored;
  EXPECT_TRUE(player->Open(MoviePath(movie).c_str(), &out->width, &out->height, &out->fps, &out->seconds))
      << movie;
  return player;
}

std::unique_ptr<CDSWindowed> PlayerTest::OpenWindowed(const char* movie, MovieFacts* facts, HWND pane) {
  auto player = std::make_unique<CDSWindowed>();
  EXPECT_TRUE(player->AttachWindow(pane));
  MovieFacts ignored;
  MovieFacts* out = facts != nullptr ? facts : &ignored;
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; after a
  // failed open the player is still returned.
  EXPECT_TRUE(player->Open(MoviePath(movie).c_str(), &out->width, &out->height, &out->fps, &out->seconds))
      << movie;
  return player;
}

namespace {

// Long enough for any seek in the fixtures under the sanitizers on a busy
// machine (a test waits this long only when something is wrong).
constexpr long kSettleMs = 20000;

}  // namespace

bool StartsPlaying(CDSWindowless& player) {
  player.Play();
  GraphPlayer* engine = player.Engine();
  if (engine == nullptr || engine->control == nullptr) return false;
  OAFilterState state = -1;
  // A wait that times out does not give S_OK. The player's own record must agree with the
  // pipeline's state.
  return engine->control->GetState(kSettleMs, &state) == S_OK && state == State_Running &&
         engine->state == PlayState::Running;
}

void ResolveWindowsTo(std::uintptr_t nativeWindow) {
  SetNativeWindowResolver([nativeWindow](HWND) { return nativeWindow; });
}

ShownFrame FrameShownBy(CDSWindowless& player) {
  ShownFrame frame{-1, -1};
  if (player.Engine() == nullptr || player.Engine()->graph == nullptr) return frame;
  if (player.Engine()->control != nullptr) {
    // Only the waiting matters here; the state itself is not used.
    OAFilterState state = -1;
    EXPECT_EQ(S_OK, player.Engine()->control->GetState(kSettleMs, &state));
  }
  EXPECT_EQ(S_OK, GetShownFrame(player.Engine()->graph, &frame));
  return frame;
}

void RecordingCallback::OnEvent(long code, LONG_PTR, LONG_PTR) { codes.push_back(code); }

}  // namespace player_test
