// The standby on a real X display (run under Xvfb; skipped without a
// display), with the real sinks drawing into a window that stands for the
// pane: what the window shows is read from the screen's pixels, the number
// coded into the counter movie's picture. The standby's frame must never be
// seen before the seek that swaps it in, and must be seen right after it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "movie/RendererSelection.h"
#include "platform/media/MediaSettings.h"
#include "tests/movie/testing/PlayerTestSupport.h"
#include "tests/platform/media/testing/XTestWindow.h"

namespace player_test {
namespace {

constexpr int kWidth = 320;  // the counter movie's own size: its picture fills the window
constexpr int kHeight = 240;

class StandbyOnScreen : public PlayerTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    PlayerTest::SetUp();
    ResetMediaOutputElements();
    PlaySoundOffScreen();
    window_ = std::make_unique<media_test::XTestWindow>();
    ASSERT_TRUE(window_->Open(kWidth, kHeight));
    ResolveWindowsTo(window_->Id());
  }

  void TearDown() override {
    if (window_ == nullptr) return;
    player_.reset();  // the graphs go before the window they draw into
    window_.reset();
    PlayerTest::TearDown();
  }

  // The number on screen once it is `expected`, or what it showed last after
  // three seconds (the GL sink moves its window and draws on its own thread).
  int ShownOnScreen(int expected) {
    int shown = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    do {
      shown = window_->ShownCounter();
      if (shown == expected) return shown;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return shown;
  }

  // What the screen shows after a while of nothing happening.
  int ShownAfterAWhile() {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return window_->ShownCounter();
  }

  // The counter movie open in the window, its first frame (0) on screen.
  void OpenCounterMovie() {
    player_ = OpenWindowless("counter25.mp4");
    ASSERT_TRUE(player_->PrepareVideo(kWidth, kHeight));
    Settle(player_->Engine());
    ASSERT_EQ(0, ShownOnScreen(0));
  }

  static void Settle(GraphPlayer* graphPlayer) {
    ASSERT_NE(graphPlayer, nullptr);
    OAFilterState state = State_Stopped;
    ASSERT_EQ(S_OK, graphPlayer->control->GetState(30'000, &state));
  }

  std::unique_ptr<media_test::XTestWindow> window_;
  std::unique_ptr<CDSWindowless> player_;
};

// Free selection: the GL sink, which draws in a window of its own inside the
// pane and takes the place given to it.
TEST_F(StandbyOnScreen, TheKeptFrameShowsOnlyOnceSwappedIn) {
  ASSERT_NO_FATAL_FAILURE(OpenCounterMovie());

  ASSERT_TRUE(player_->KeepStandbyAt(2.0));
  Settle(player_->StandbyAt(2.0));
  EXPECT_EQ(0, ShownAfterAWhile()) << "the standby's picture showed in the pane";
  ASSERT_TRUE(player_->Seek(2.0));
  EXPECT_EQ(50, ShownOnScreen(50));
  EXPECT_EQ(50, ShownAfterAWhile()) << "the graph let go drew over the new frame";

  // A standby sent on while parked stays out of sight; the graph in the
  // pane seeks as ever.
  ASSERT_TRUE(player_->KeepStandbyAt(0.4));
  Settle(player_->StandbyAt(0.4));
  EXPECT_EQ(50, ShownAfterAWhile());
  ASSERT_TRUE(player_->Seek(1.0));
  Settle(player_->Engine());
  EXPECT_EQ(25, ShownOnScreen(25));
  ASSERT_TRUE(player_->Seek(0.4));
  EXPECT_EQ(10, ShownOnScreen(10));
  EXPECT_EQ(10, ShownAfterAWhile());
}

// X's plain image sink (VMR-7 forced) draws over its whole window wherever it
// is placed: a standby would show there, so there is none.
TEST_F(StandbyOnScreen, ASinkThatDrawsOverTheWholePaneGetsNoStandby) {
  RendererMode = 2;
  ASSERT_NO_FATAL_FAILURE(OpenCounterMovie());
  EXPECT_FALSE(player_->KeepStandbyAt(2.0));
  EXPECT_EQ(0, player_->StandbyCount());
  EXPECT_EQ(0, ShownAfterAWhile());
  ASSERT_TRUE(player_->Seek(2.0));
  Settle(player_->Engine());
  EXPECT_EQ(50, ShownOnScreen(50));
}

}  // namespace
}  // namespace player_test
