// The windowless player's standby: a second graph kept paused at the next
// cue, swapped in by a seek there. Checked against the number coded into the
// picture of the counter movie (25 fps, 3 s), not against the player's report.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/media/MediaProbe.h"
#include "tests/movie/testing/PlayerTestSupport.h"
#include "tests/platform/media/testing/FrameCounter.h"

namespace player_test {
namespace {

class Standby : public PlayerTest {
 protected:
  void Open(const char* movie) {
    player_ = OpenWindowless(movie, &facts_);
    ASSERT_TRUE(player_->PrepareVideo(facts_.width, facts_.height));
  }

  // Waits until the graph's pending change (a seek's frame) is complete.
  static void Settle(GraphPlayer* graphPlayer) {
    ASSERT_NE(graphPlayer, nullptr);
    OAFilterState state = State_Stopped;
    ASSERT_EQ(S_OK, graphPlayer->control->GetState(30'000, &state)) << "the frame never came";
  }

  int NumberShown() {
    Settle(player_->Engine());
    return ShownFrameNumber(player_->Engine()->graph);
  }

  std::unique_ptr<CDSWindowless> player_;
  MovieFacts facts_;
};

TEST_F(Standby, ASeekToTheKeptPositionSwapsInTheGraphStandingThere) {
  Open("counter25.mp4");
  EXPECT_EQ(0, player_->StandbyCount()) << "opened before anyone asked";
  ASSERT_TRUE(player_->KeepStandbyAt(2.0));
  GraphPlayer* kept = player_->StandbyAt(2.0);
  GraphPlayer* shown = player_->Engine();
  Settle(kept);
  EXPECT_EQ(0, NumberShown()) << "the standby moved the movie on screen";

  ASSERT_TRUE(player_->Seek(2.0));
  EXPECT_EQ(kept, player_->Engine()) << "decoded again instead of swapped";
  EXPECT_EQ(shown, player_->StandbyAt(0.0)) << "the graph let go stands where it stood";
  EXPECT_EQ(50, NumberShown());
  double seconds = -1;
  ASSERT_TRUE(player_->GetPosition(&seconds));
  EXPECT_DOUBLE_EQ(2.0, seconds);
  EXPECT_EQ(PlayState::Stopped, player_->Engine()->state);

  // Back where the graph let go stands: swapped again, nothing decoded.
  ASSERT_TRUE(player_->Seek(0.0));
  EXPECT_EQ(shown, player_->Engine());
  EXPECT_EQ(0, NumberShown());
  // Positions not kept are sought as ever.
  ASSERT_TRUE(player_->Seek(0.52));
  EXPECT_EQ(shown, player_->Engine());
  EXPECT_EQ(13, NumberShown());
}

// The next cue's start asked for last, the previous one's before it: with
// room for two both are kept; a third position goes to the one asked for
// least recently.
TEST_F(Standby, TwoStandbysKeepThePositionsAskedForMostRecently) {
  Open("counter25.mp4");
  ASSERT_TRUE(player_->KeepStandbyAt(0.4));
  ASSERT_TRUE(player_->KeepStandbyAt(2.0));
  if (player_->StandbyCount() < 2) GTEST_SKIP() << "no room for a second standby on this machine";
  GraphPlayer* at04 = player_->StandbyAt(0.4);
  ASSERT_NE(at04, nullptr);
  ASSERT_TRUE(player_->KeepStandbyAt(0.4));  // asked again: now the most recent
  ASSERT_TRUE(player_->KeepStandbyAt(1.2));
  EXPECT_EQ(at04, player_->StandbyAt(0.4));
  EXPECT_EQ(nullptr, player_->StandbyAt(2.0)) << "the least recently asked for was not the one sent on";
  EXPECT_EQ(2, player_->StandbyCount());
  Settle(player_->StandbyAt(1.2));
  ASSERT_TRUE(player_->Seek(1.2));
  EXPECT_EQ(30, NumberShown());
  Settle(at04);
  ASSERT_TRUE(player_->Seek(0.4));
  EXPECT_EQ(at04, player_->Engine());
  EXPECT_EQ(10, NumberShown());
  EXPECT_EQ(2, player_->StandbyCount()) << "a swap opens nothing";
}

TEST_F(Standby, ASwapRightAfterTheStandbyWasSentWaitsForItsFrame) {
  Open("counter25.mp4");
  ASSERT_TRUE(player_->KeepStandbyAt(0.4));
  Settle(player_->StandbyAt(0.4));
  ASSERT_TRUE(player_->KeepStandbyAt(2.88));  // sent, not waited for
  ASSERT_TRUE(player_->Seek(2.88));
  EXPECT_EQ(72, NumberShown());
}

TEST_F(Standby, ThePlayerSwappedInPlaysOnFromThereAndDeliversItsEvents) {
  Open("counter25.mp4");
  ASSERT_TRUE(player_->KeepStandbyAt(2.6));
  Settle(player_->StandbyAt(2.6));
  ASSERT_TRUE(player_->Seek(2.6));
  ASSERT_TRUE(StartsPlaying(*player_));
  RecordingCallback callback;
  for (int tries = 0; tries < 200 && callback.codes.empty(); ++tries) {
    player_->DrainEvents(&callback);
    if (callback.codes.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(callback.codes.empty()) << "the movie's end never reached the pane";
  EXPECT_EQ(EC_COMPLETE, callback.codes.front());
  EXPECT_GE(ShownFrameNumber(player_->Engine()->graph), 70);
}

TEST_F(Standby, WhilePlayingASeekThereDoesNotSwap) {
  Open("counter25.mp4");
  ASSERT_TRUE(player_->KeepStandbyAt(1.0));
  Settle(player_->StandbyAt(1.0));
  GraphPlayer* shown = player_->Engine();
  ASSERT_TRUE(StartsPlaying(*player_));
  ASSERT_TRUE(player_->Seek(1.0));
  EXPECT_EQ(shown, player_->Engine());
  EXPECT_EQ(PlayState::Running, player_->Engine()->state);
}

TEST_F(Standby, TheVolumeReachesTheGraphSwappedIn) {
  Open("av25.mp4");
  ASSERT_TRUE(player_->KeepStandbyAt(2.0));
  ASSERT_TRUE(player_->SetVolume(625));
  Settle(player_->StandbyAt(2.0));
  ASSERT_TRUE(player_->Seek(2.0));
  double amplitude = -1;
  ASSERT_EQ(S_OK, GetOutputAmplitude(player_->Engine()->graph, &amplitude));
  EXPECT_NEAR(0.0031623, amplitude, 1e-6);  // -50 dB
}

TEST_F(Standby, ANewMovieLetsTheOldStandbyGo) {
  Open("counter25.mp4");
  ASSERT_TRUE(player_->KeepStandbyAt(2.0));
  MovieFacts facts;
  ASSERT_TRUE(player_->Open(MoviePath("counter30.mp4").c_str(), &facts.width, &facts.height, &facts.fps,
                            &facts.seconds));
  EXPECT_EQ(0, player_->StandbyCount());
  ASSERT_TRUE(player_->PrepareVideo(facts.width, facts.height));
  ASSERT_TRUE(player_->KeepStandbyAt(2.0));
  Settle(player_->StandbyAt(2.0));
  ASSERT_TRUE(player_->Seek(2.0));
  EXPECT_EQ(60, NumberShown()) << "the standby still showed the old movie";
}

TEST_F(Standby, NoMovieNoStandby) {
  auto player = std::make_unique<CDSWindowless>();
  player->AttachWindow(FakePane());
  EXPECT_FALSE(player->KeepStandbyAt(1.0));
  EXPECT_EQ(0, player->StandbyCount());
}

}  // namespace
}  // namespace player_test
