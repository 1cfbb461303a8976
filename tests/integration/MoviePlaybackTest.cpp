// Runs and free play with a real movie: the movie stands at the cue's start
// point, plays from there with the run, ends the run when it ends, and plays
// freely from the slider's position for a cue without a start point.
//
// The pipeline plays on real time, the dialog's clock only moves when a test
// advances it: a run that resets without the clock moving was reset by the
// movie pane's event, and a frame shown right after a start can be at most
// as far past the start point as real time has passed since.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/media/MediaTypes.h"
#include "resources/ResourceIds.h"
#include "tests/integration/testing/RealMovieDialog.h"

namespace integration {
namespace {

using Clock = std::chrono::steady_clock;
using Codes = std::vector<long>;

LONGLONG UnitsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() * 10;
}

class MoviePlaybackTest : public RealMovieDialog {
 protected:
  // The script and the movie loaded, in the player the key chooses (0: the
  // windowless one).
  void Load(const std::string& script, const char* movie, UINT rendererKey = 0) {
    ASSERT_TRUE(ui.Start());
    if (rendererKey != 0) {
      ASSERT_TRUE(ui.PressCtrlShift(rendererKey));
    }
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
    ASSERT_TRUE(OpenMovie(movie)) << ui.LastMessageBox();
    ui.ClearMessageBoxes();
  }

  // The frame shown is the one at `seconds` of a 25 fps movie, or a later one
  // no further on than the real time since `start`.
  void ExpectPlayedFrom(double seconds, Clock::time_point start) {
    const ShownFrame frame = FrameShown();
    const LONGLONG since = UnitsSince(start);
    const LONGLONG frameStart = Units(seconds) / 400'000 * 400'000;
    EXPECT_GE(frame.start, frameStart);
    EXPECT_LE(frame.start, Units(seconds) + since) << "no further on than the time since the start";
  }

  // Whether the frame starting at `seconds` is shown, once the seek that the
  // window asked for has decoded it (seeks complete on the pipeline's threads).
  bool Shows(double seconds) {
    return PumpUntil([&] { return FrameShown().start == Units(seconds); }, std::chrono::milliseconds(5000));
  }
  bool TimerReads(const char* text) const { return ui.Text(IDC_TIMER) == text; }
};

TEST_F(MoviePlaybackTest, ARunStartsTheMovieAtTheFirstCuesStartPoint) {
  Load("|S1.5 D60 One|D5 Two", "av25.mp4");
  ASSERT_TRUE(TimerReads("Start Timer"));
  EXPECT_TRUE(Shows(1.48)) << "ready: the frame at 1.5 s, 1.48..1.52, stands in the pane";
  EXPECT_EQ(PipelineState(), State_Paused);

  const Clock::time_point clicked = Clock::now();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_TRUE(TimerReads("Running..."));
  ExpectPlayedFrom(1.5, clicked);
  EXPECT_EQ(PipelineState(), State_Running);
  EXPECT_TRUE(PumpUntil([&] { return FrameShown().start >= Units(2.0); })) << "the movie plays on";

  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_TRUE(TimerReads("Start Timer"));
  EXPECT_EQ(PipelineState(), State_Paused);
  EXPECT_TRUE(Shows(1.48)) << "back at the cue's start point";
  EXPECT_EQ(PaneEvents(), Codes{}) << "the movie did not end";
}

// ---- the frame at the start point, in every kind of movie ----

struct StartPointCase {
  const char* name;
  const char* movie;
  UINT rendererKey;  // Ctrl+Shift+key before opening; 0 for the windowless player
  const char* start;
  LONGLONG frameStart;  // the frame holding the start point, in 100-ns units
};

class StartPointTest : public MoviePlaybackTest, public ::testing::WithParamInterface<StartPointCase> {};

TEST_P(StartPointTest, TheFrameAtTheCuesStartPointStandsReadyAndTheRunPlaysOnFromIt) {
  const StartPointCase& point = GetParam();
  Load(std::string("|S") + point.start + " D60 One", point.movie, point.rendererKey);
  ASSERT_TRUE(TimerReads("Start Timer"));
  EXPECT_NEAR(static_cast<double>(FrameShown().start), static_cast<double>(point.frameStart), 1.0);
  EXPECT_EQ(PipelineState(), State_Paused);

  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(PipelineState(), State_Running);
  EXPECT_GE(FrameShown().start + 1, point.frameStart);
  EXPECT_TRUE(PumpUntil([&] { return FrameShown().start > point.frameStart; })) << "the movie plays on";
}

// 29.97 fps: the frame of 1.5 s is frame 44, from 44 x 1001 / 30000 s. The
// windowed player seeks in whole milliseconds. The slow movie shows a frame
// for 2 s.
INSTANTIATE_TEST_SUITE_P(
    Movies, StartPointTest,
    ::testing::Values(StartPointCase{"H264", "av25.mp4", 0, "1.5", 14'800'000},
                      StartPointCase{"Mjpeg", "av25.avi", 0, "1.5", 14'800'000},
                      StartPointCase{"OneKeyFrame", "longgop.mp4", 0, "7.77", 77'600'000},
                      StartPointCase{"Ntsc", "v2997.mp4", 0, "1.5", 14'681'333},
                      StartPointCase{"TwoSecondFrames", "slow.mp4", 0, "3", 20'000'000},
                      StartPointCase{"Portrait", "portrait.mp4", 0, "1.1", 10'800'000},
                      StartPointCase{"WindowedH264", "av25.mp4", VK_F3, "1.5", 14'800'000},
                      StartPointCase{"WindowedOneKeyFrame", "longgop.mp4", VK_F3, "7.77", 77'600'000}),
    [](const ::testing::TestParamInfo<StartPointCase>& info) { return std::string(info.param.name); });

TEST_F(MoviePlaybackTest, OpeningAnotherMovieDuringARunStopsItAndStandsReady) {
  Load("|S1 D60 One", "av25.mp4");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(TimerReads("Running..."));
  ASSERT_TRUE(OpenMovie("longgop.mp4"));
  EXPECT_TRUE(TimerReads("Start Timer"));
  EXPECT_EQ(ui.Text(IDC_MOVIE_STATUS).substr(0, 23), "MOVIE FILE:longgop.mp4\r");
  EXPECT_TRUE(Shows(1.0));
  EXPECT_EQ(PipelineState(), State_Paused);
  EXPECT_FALSE(PumpUntil([&] { return !TimerReads("Start Timer"); }, std::chrono::milliseconds(300)));
  EXPECT_EQ(PaneEvents(), Codes{});
}

TEST_F(MoviePlaybackTest, ClosingTheWindowDuringARunLetsTheMovieGo) {
  Load("|S1 D60 One", "av25.mp4");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(TimerReads("Running..."));
  ASSERT_TRUE(ui.Close());
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(ui.dlg->player, nullptr);
  EXPECT_EQ(ui.app.LastMoviePath, MoviePath("av25.mp4"));
}

TEST_F(MoviePlaybackTest, ACountdownKeepsTheMovieAtTheStartPointUntilItEnds) {
  ui.app.CntDwnSel = 1;  // 5 s
  Load("|S1 D60 After the countdown", "av25.mp4");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(TimerReads("Countdown"));
  ui.Advance(4900);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Countdown:1");
  EXPECT_EQ(PipelineState(), State_Paused);
  EXPECT_TRUE(Shows(1.0));

  ui.Advance(100);
  const Clock::time_point started = Clock::now();
  ASSERT_TRUE(TimerReads("Running..."));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "After the countdown");
  EXPECT_EQ(PipelineState(), State_Running);
  ExpectPlayedFrom(1.0, started);
}

TEST_F(MoviePlaybackTest, SteppingToACueMovesTheMovieToItsStartPoint) {
  Load("|S1 D1 One|S3.3 D0.5 Two", "av25.mp4");
  EXPECT_TRUE(Shows(1.0));
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_TRUE(Shows(3.28)) << "the frame of 3.28..3.32 s holds 3.3 s";
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:03.3 ");
  ASSERT_TRUE(ui.ClickSpin(-1));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  EXPECT_TRUE(Shows(1.0));
  EXPECT_EQ(PipelineState(), State_Paused);
}

TEST_F(MoviePlaybackTest, ATypedTimeMovesTheMovieThere) {
  Load("|Intro without timing", "av25.mp4");
  ASSERT_TRUE(ui.Focus(IDC_MOVIE_TIME));
  ASSERT_TRUE(ui.Type(IDC_MOVIE_TIME, "0:02.5"));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));  // commits the typed time
  EXPECT_TRUE(Shows(2.48));
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:02.5 ") << "rewritten from the player's position";
}

TEST_F(MoviePlaybackTest, TheVolumeSliderAndTheMuteButtonReachTheSound) {
  Load("|S1 D5 One", "av25.mp4");
  auto amplitude = [&] {
    double value = -1;
    EXPECT_EQ(GetOutputAmplitude(MovieGraph(), &value), S_OK);
    return value;
  };
  EXPECT_DOUBLE_EQ(amplitude(), 1.0) << "full volume by default";
  ASSERT_TRUE(ui.MoveSlider(IDC_VOLUME, 625));  // -50 dB
  EXPECT_NEAR(amplitude(), 0.0031623, 1e-6);
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  EXPECT_EQ(amplitude(), 0.0);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(amplitude(), 0.0) << "a muted run plays without sound";
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  EXPECT_NEAR(amplitude(), 0.0031623, 1e-6);
}

class MovieEndTest : public MoviePlaybackTest, public ::testing::WithParamInterface<UINT> {};

TEST_P(MovieEndTest, TheMoviesEndStopsTheRunAtItsCue) {
  Load("|S3 D60 Near the end|D5 After", "av25.mp4", GetParam());  // 4 s
  const std::uint64_t clock = ui.Elapsed();
  const Clock::time_point clicked = Clock::now();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(TimerReads("Running..."));
  ExpectPlayedFrom(3.0, clicked);

  ASSERT_TRUE(PumpUntil([&] { return TimerReads("Start Timer"); })) << "the end of the movie ends the run";
  EXPECT_EQ(ui.Elapsed(), clock) << "through the movie pane's event, not a timer";
  EXPECT_EQ(PaneEvents(), Codes{1}) << "EC_COMPLETE";
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Near the end");
  EXPECT_FALSE(ui.Visible(IDC_CLOCK));
  EXPECT_EQ(PipelineState(), State_Paused);
  EXPECT_TRUE(Shows(3.0)) << "paused at the cue's start point again";
  ui.Advance(70000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Near the end");

  // The next run plays again from the start point.
  const Clock::time_point again = Clock::now();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(PipelineState(), State_Running);
  ExpectPlayedFrom(3.0, again);
  EXPECT_TRUE(PumpUntil([&] { return TimerReads("Start Timer"); }));
  EXPECT_EQ(PaneEvents(), (Codes{1, 1}));
}

// The windowless player, and the windowed one (VMR7Windowed chosen).
INSTANTIATE_TEST_SUITE_P(Players, MovieEndTest, ::testing::Values(0u, UINT{VK_F3}),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                           return std::string(info.param == 0 ? "Windowless" : "Windowed");
                         });

TEST_F(MoviePlaybackTest, ShuttingTheMovieDuringARunStopsTheRunAndHidesTheMovie) {
  Load("|S1 Start point only", "av25.mp4");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(TimerReads("Running..."));

  ASSERT_TRUE(ui.ChooseMenu(ID_MOVIE_SHUT));
  EXPECT_EQ(ui.dlg->player, nullptr);
  EXPECT_FALSE(ui.Visible(IDC_TIMER)) << "without the movie the cue has no duration to run";
  for (int id : {IDC_MOVIE_STATUS, IDC_MOVIE_PANE, IDC_MOVIE_POS, IDC_MOVIE_TIME, IDC_MUTE, IDC_VOLUME, IDC_PLAY,
                 IDC_CLOCK}) {
    EXPECT_FALSE(ui.Visible(id)) << id;
  }
  ui.Advance(5000);
  EXPECT_FALSE(ui.Visible(IDC_TIMER));
}

TEST_F(MoviePlaybackTest, FreePlayPlaysFromTheSlidersPositionAndPausesWhereItIs) {
  Load("|Intro without timing", "av25.mp4");
  ASSERT_TRUE(ui.Visible(IDC_PLAY));
  ASSERT_EQ(ui.Text(IDC_PLAY), "PLAY");
  ASSERT_TRUE(ui.MoveSlider(IDC_MOVIE_POS, 500));  // half of 4.023 s: 2.012 s, in the frame of 2.00 s
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:02.0 ");
  EXPECT_TRUE(Shows(2.0));

  const Clock::time_point clicked = Clock::now();
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  EXPECT_EQ(ui.Text(IDC_PLAY), "PAUSE");
  EXPECT_FALSE(ui.Enabled(IDC_MOVIE_POS));
  EXPECT_EQ(PipelineState(), State_Running);
  ExpectPlayedFrom(2.0, clicked);
  ASSERT_TRUE(PumpUntil([&] { return FrameShown().start >= Units(2.5); }));
  ui.Advance(200);  // the free-play refresh shows the player's own position
  EXPECT_GE(ui.Text(IDC_MOVIE_TIME), "00:00:02.5 ");

  ASSERT_TRUE(ui.Click(IDC_PLAY));
  EXPECT_EQ(ui.Text(IDC_PLAY), "PLAY");
  EXPECT_TRUE(ui.Enabled(IDC_MOVIE_POS));
  EXPECT_EQ(PipelineState(), State_Paused);
  const ShownFrame paused = FrameShown();
  EXPECT_GE(paused.start, Units(2.5)) << "paused where it was, not back at the slider's position";
  EXPECT_FALSE(PumpUntil([&] { return FrameShown().start != paused.start; }, std::chrono::milliseconds(300)))
      << "and it stays there";
}

TEST_F(MoviePlaybackTest, FreePlayEndsWithTheMovie) {
  Load("|Intro without timing", "av25.mp4");
  ASSERT_TRUE(ui.MoveSlider(IDC_MOVIE_POS, 900));  // 3.62 s
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  ASSERT_EQ(ui.Text(IDC_PLAY), "PAUSE");
  ASSERT_TRUE(PumpUntil([&] { return ui.Text(IDC_PLAY) == "PLAY"; })) << "the end of the movie ends free play";
  EXPECT_FALSE(ui.dlg->freePlay);
  EXPECT_EQ(PaneEvents(), Codes{1});
  EXPECT_TRUE(ui.Enabled(IDC_MOVIE_POS));
  EXPECT_EQ(PipelineState(), State_Paused);

  // Free play starts again from wherever the slider is put.
  ASSERT_TRUE(ui.MoveSlider(IDC_MOVIE_POS, 250));  // 1.006 s
  EXPECT_TRUE(Shows(1.0));
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  EXPECT_EQ(PipelineState(), State_Running);
}

}  // namespace
}  // namespace integration
