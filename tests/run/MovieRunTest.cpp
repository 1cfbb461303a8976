// The run engine with a movie loaded, against the recording player: the
// movie stands at each cue's start point, plays with the run, ends it when it
// ends, and plays freely under the Movie button for a cue without a start
// point in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie/dialog/CMovPan.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

using Calls = std::vector<std::string>;

class MovieRunTest : public ::testing::Test {
 protected:
  // A 60 s movie and the given script, no countdown.
  void Open(const std::string& script, double movieSeconds = 60.0) {
    // Settings go in before Start, and a test that needs another one, such as Mute, sets it before
    // calling Open. The duration must be in the player before the movie is opened. The calls made
    // while loading are cleared last, so a test sees only what its own actions cause.
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
    ui.players->windowless.duration = movieSeconds;
    ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
    ASSERT_TRUE(ui.Visible(IDC_MOVIE_PANE));
    ui.players->ClearCalls();
  }

  // The calls that move the movie, in order.
  Calls Transport() const {
    // Position queries and other calls are left out, so the expected lists do not depend on how
    // often the display refreshes. Seek and SetVolume are matched by their beginning because the
    // recorded text carries the argument, as in "Seek 10".
    Calls found;
    for (const std::string& call : ui.players->calls) {
      if (call.rfind("Seek", 0) == 0 || call == "Play" || call == "Pause" || call.rfind("SetVolume", 0) == 0) {
        found.push_back(call);
      }
    }
    return found;
  }

  void DeliverMovieEvent(long code) {
    // The event must be queued before the message is handled, since the message itself carries no
    // code. RunPending then delivers it before the helper returns.
    ui.players->pendingEvents.push_back(PlayerEvent{code, 0, 0});
    PostMessage(ui.dlg->moviePane.m_hWnd, WM_GRAPHNOTIFY, 0, 0);
    ui.RunPending();
  }

  DialogDriver ui;
};

TEST_F(MovieRunTest, ReadyPausesTheMovieAtTheCuesStartPoint) {
  Open("|S10 D5 One|D5 Two");
  // No run is going, so Escape only makes the current cue ready again, which repeats the pause and
  // seek whose first calls Open cleared.
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_EQ(Transport(), (Calls{"Pause", "Seek 10"}));
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:10.0 ");
  // The slider has 1000 steps over the movie, rounded down: 10 of 60 s is 166.67, shown as 166.
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 166);
  EXPECT_FALSE(ui.Visible(IDC_PLAY)) << "no free play for a cue that can run";
}

TEST_F(MovieRunTest, AStartSeeksToTheFirstCueAndPlaysAndChainedCuesLetItPlayOn) {
  Open("|S10 D5 One|D5 Two");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // The volume is set before Play, so no sound is heard at a wrong level.
  EXPECT_EQ(Transport(), (Calls{"Seek 10", "SetVolume 10000", "Play"}));
  ui.Advance(2500);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:12.5 ") << "the position shown comes from the run clock";
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 208);

  ui.players->ClearCalls();
  ui.Advance(2500);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  // Two has no start point, so it begins where One ends, at 15 s, and the playing movie is already
  // there. One second later the field reads 16 s.
  EXPECT_EQ(Transport(), Calls{}) << "the movie is neither sought nor restarted";
  ui.Advance(1000);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:16.0 ");
}

TEST_F(MovieRunTest, AMutedStartPlaysWithoutSound) {
  ui.app.Mute = true;
  Open("|S10 D5 One");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(Transport(), (Calls{"Seek 10", "SetVolume 0", "Play"}));
}

TEST_F(MovieRunTest, AFailedSeekIsReportedAndTheClockRunsWithoutTheMovie) {
  Open("|S10 D5 One|D5 Two");
  // Made to fail only after Open, so loading the movie is not affected.
  ui.players->windowless.seek = false;
  ui.ClearMessageBoxes();
  std::uint64_t boxShownAt = 0;
  // Time passes while the box is open. Were the run clock started before the box, One would have
  // only 2 s left when it closes, not the full 5 s checked below.
  ui.backend.SetMessageBoxResponder([&](const MessageBoxRequest&) {
    ui.backend.Advance(3000);  // the operator reads the box for 3 s
    boxShownAt = ui.backend.Now();
    return IDOK;
  });
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(ui.MessageBoxTexts(), Calls{"Could not locate movie start point"});
  EXPECT_EQ(ui.players->CountOf("Play"), 0);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  // Shows that the responder really ran; without it the timing checks below would prove nothing
  // about the box.
  ASSERT_NE(boxShownAt, 0u);
  ui.Advance(4999);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One") << "the clock started when the box was closed";
  ui.Advance(1);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

TEST_F(MovieRunTest, TheMoviesEndStopsTheRunAtItsCue) {
  Open("|S10 D5 One|D5 Two|D5 Three");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(6000);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  ui.players->ClearCalls();
  DeliverMovieEvent(1);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  // Two has no start point of its own, so the movie returns to where the cue began: 10 s plus
  // One's 5 s.
  EXPECT_EQ(Transport(), (Calls{"Pause", "Seek 15"}));
  ui.Advance(10000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

TEST_F(MovieRunTest, OtherMovieEventsChangeNothing) {
  Open("|S10 D5 One|D5 Two");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  DeliverMovieEvent(4);
  DeliverMovieEvent(13);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  ui.Advance(5000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

TEST_F(MovieRunTest, ACueStartBeyondTheMovieCannotRun) {
  // The start point at 70 s lies past the 60 s movie, so the Timer button gives way to the free
  // play button.
  Open("|S70 D5 Late");
  EXPECT_FALSE(ui.Visible(IDC_TIMER));
  EXPECT_TRUE(ui.Visible(IDC_PLAY));
  EXPECT_EQ(ui.Text(IDC_PLAY), "PLAY");
}

TEST_F(MovieRunTest, FreePlayPlaysFromTheSliderAndPausesWhereItIs) {
  Open("|Intro without timing");
  ASSERT_TRUE(ui.Visible(IDC_PLAY));
  ASSERT_TRUE(ui.Enabled(IDC_MOVIE_POS));
  // Step 500 of 1000 in a 60 s movie is 30 s, and Play then seeks there first.
  ASSERT_TRUE(ui.MoveSlider(IDC_MOVIE_POS, 500));
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:30.0 ");

  ui.players->ClearCalls();
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  EXPECT_EQ(Transport(), (Calls{"Seek 30", "Play"}));
  EXPECT_EQ(ui.Text(IDC_PLAY), "PAUSE");
  // The slider and the time field are locked while the movie plays and follow its position; the
  // slider is usable again after the pause.
  EXPECT_FALSE(ui.Enabled(IDC_MOVIE_POS));
  EXPECT_FALSE(ui.Enabled(IDC_MOVIE_TIME));

  ui.Advance(2000);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:32.0 ") << "the player's own position";
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 533);

  ui.players->ClearCalls();
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  // Pausing does not seek, so the movie stays at 32 s and the next 2 s change nothing.
  EXPECT_EQ(Transport(), Calls{"Pause"});
  EXPECT_EQ(ui.Text(IDC_PLAY), "PLAY");
  EXPECT_TRUE(ui.Enabled(IDC_MOVIE_POS));
  ui.Advance(2000);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:32.0 ");
}

// Escape stops a run; free play on a cue that cannot run is no run, and the
// movie plays on: the slider and the time field keep following it.
TEST_F(MovieRunTest, EscapeDuringFreePlayKeepsTheWindowFollowingTheMovie) {
  Open("|Intro without timing");
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  ui.Advance(1000);
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_TRUE(ui.dlg->freePlay);
  EXPECT_EQ(ui.Text(IDC_PLAY), "PAUSE");
  ui.Advance(2000);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:03.0 ") << "where the playing movie is";
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 50);
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  EXPECT_EQ(ui.Text(IDC_PLAY), "PLAY");
  ui.Advance(2000);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:03.0 ") << "paused: nothing moves";
}

struct FreePlayCase {
  double movieSeconds;
  DWORD period;
};

class FreePlayRefreshTest : public MovieRunTest, public ::testing::WithParamInterface<FreePlayCase> {};

TEST_P(FreePlayRefreshTest, TheRefreshPeriodIsTheRemainderOfTheMoviesLengthIn100msSteps) {
  Open("|Intro", GetParam().movieSeconds);
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  // Cleared after the click, so only the queries of the periodic refresh are counted. One
  // millisecond short of the period there must be none, then exactly one per period.
  ui.players->ClearCalls();
  ui.Advance(GetParam().period - 1);
  EXPECT_EQ(ui.players->CountOf("GetPosition"), 0);
  ui.Advance(1);
  EXPECT_EQ(ui.players->CountOf("GetPosition"), 1);
  ui.Advance(GetParam().period);
  EXPECT_EQ(ui.players->CountOf("GetPosition"), 2);
}

// The length in milliseconds is divided by 100 and the remainder is the period. 90.25 s leaves 50;
// 125 s leaves 0, which becomes a full 100; 0.005 s leaves 5, which is raised to 10.
INSTANTIATE_TEST_SUITE_P(Lengths, FreePlayRefreshTest,
                         ::testing::Values(FreePlayCase{125.0, 100}, FreePlayCase{90.25, 50},
                                           FreePlayCase{0.005, 10}));

TEST_F(MovieRunTest, SteppingOntoARunnableCueEndsFreePlayAtThatCuesStart) {
  // The first cue starts past the 60 s movie and so allows free play; the second can run, so
  // stepping to it must end free play and place the movie at 20 s.
  Open("|S70 D5 Beyond the movie|S20 D5 Scene");
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  ui.Advance(1000);
  ui.players->ClearCalls();
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  EXPECT_EQ(Transport(), (Calls{"Pause", "Seek 20"}));
  EXPECT_FALSE(ui.dlg->freePlay);
  EXPECT_FALSE(ui.Visible(IDC_PLAY));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
}

TEST_F(MovieRunTest, TheMovieSliderScrubsOnlyACueWithoutAStartPoint) {
  // The second cue's start point is beyond the movie, which counts here like having none. Step 250
  // of 1000 is 15 s.
  Open("|S10 D5 One|S75 Beyond the movie");
  ASSERT_FALSE(ui.MoveSlider(IDC_MOVIE_POS, 500)) << "disabled while the cue can run";
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ui.players->ClearCalls();
  ASSERT_TRUE(ui.MoveSlider(IDC_MOVIE_POS, 250));
  EXPECT_EQ(ui.players->CallsOf("Seek").front(), "Seek 15");
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:15.0 ");
}

TEST_F(MovieRunTest, TheVolumeSliderSetsTheVolumeUnlessMuted) {
  Open("|S10 D5 One");
  ASSERT_TRUE(ui.MoveSlider(IDC_VOLUME, 2500));
  // Muting sends 0 to the player but leaves this value alone, which is how the second click on
  // Mute can bring back 2500.
  EXPECT_EQ(ui.dlg->AudioVolume, 2500);
  EXPECT_EQ(ui.players->CallsOf("SetVolume").back(), "SetVolume 2500");
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  EXPECT_EQ(ui.players->CallsOf("SetVolume").back(), "SetVolume 0");
  EXPECT_FALSE(ui.Enabled(IDC_VOLUME));
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  EXPECT_EQ(ui.players->CallsOf("SetVolume").back(), "SetVolume 2500");
  EXPECT_TRUE(ui.Enabled(IDC_VOLUME));
}

TEST_F(MovieRunTest, ArrowKeysNeverReachTheFocusedVolumeSlider) {
  Open("|S10 D5 One|S20 D5 Two");
  ASSERT_TRUE(ui.Focus(IDC_VOLUME));
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  EXPECT_EQ(ui.SliderPos(IDC_VOLUME), 10000);
  EXPECT_EQ(ui.SpinPos(), 2) << "the key stepped the cue instead";
  // Both directions are tried, because a slider already at one end of its range would not show
  // that a key pushing it further had reached it.
  ASSERT_TRUE(ui.PressKey(VK_LEFT));
  EXPECT_EQ(ui.SliderPos(IDC_VOLUME), 10000);
  EXPECT_EQ(ui.dlg->AudioVolume, 10000);
}

// Without a player object the engine runs exactly as with one and no movie:
// chained by durations on the tick counter.
TEST_F(MovieRunTest, AfterShutMovieTheScriptRunsAsWithoutAMovie) {
  // One and Two end after 2 and 5 s, and Three follows at once although its start point is 20 s.
  // Stepping back to Two, which has a duration, makes the Timer button usable again.
  Open("|S10 D2 One|D3 Two|S20 Three");
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVIE_SHUT));
  ASSERT_EQ(ui.dlg->player, nullptr);
  ASSERT_TRUE(ui.Visible(IDC_TIMER));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:02.0 ");
  ui.Advance(2000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  ui.Advance(2999);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  ui.Advance(1);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three") << "the start point of a cue plays no part without a movie";
  EXPECT_EQ(ui.Text(IDC_TIMER), "DISABLED") << "Three has no duration: the run stops there";
  EXPECT_FALSE(ui.Visible(IDC_TIMER));
  ASSERT_TRUE(ui.PressKey(VK_LEFT));
  EXPECT_TRUE(ui.Visible(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
}
}  // namespace
