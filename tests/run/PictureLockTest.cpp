// A run with the movie playing follows the movie's own clock: each cue begins
// when the picture reaches its start point (the cue box stays empty in a gap),
// and ends when the picture reaches its end, however late the movie started
// and at whatever pace its clock runs. Without a movie the cues chain by
// their durations on the tick counter.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Paint.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

class PictureLockTest : public ::testing::Test {
 protected:
  // The script with a 60 s movie (a `movieSeconds` one), no countdown.
  void Open(const std::string& script, double movieSeconds = 60.0) {
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
    ui.players->windowless.duration = movieSeconds;
    ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
    ui.ClearMessageBoxes();
  }

  // Advances to `ms` after the Timer button was pressed.
  void AdvanceTo(std::uint64_t ms) { ui.Advance(static_cast<DWORD>(startedAt_ + ms - ui.backend.Now())); }

  void StartRun() {
    ui.players->ClearCalls();
    startedAt_ = ui.backend.Now();
    ASSERT_TRUE(ui.Click(IDC_TIMER));
  }

  DialogDriver ui;
  std::uint64_t startedAt_ = 0;
};

// One at 10..12 s, Two at 14..16 s, Three straight after: a 2 s gap after
// One, none after Two.
constexpr const char* GapScript = "|S10 D2 One|S14 D2 Two|S16 D1 Three";

TEST_F(PictureLockTest, InAGapTheCueBoxIsEmptyUntilThePictureReachesTheNextStartPoint) {
  Open(GapScript);
  StartRun();
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  AdvanceTo(1999);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  AdvanceTo(2000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "") << "the gap between One's end and Two's start point";
  EXPECT_EQ(ui.SpinPos(), 2);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  AdvanceTo(3000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:01.0 ") << "the time until Two begins";
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 0);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:13.0 ");
  AdvanceTo(3999);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "");
  AdvanceTo(4000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two") << "with the frame of 14.0 s";
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:02.0 ");
  AdvanceTo(6000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three") << "no gap: Three follows Two at once";
  EXPECT_EQ(ui.players->CallsOf("Seek"), std::vector<std::string>{"Seek 10"}) << "the movie played on throughout";
  AdvanceTo(7000);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer") << "the last cue is over";
  EXPECT_EQ(ui.players->CallsOf("Seek").back(), "Seek 16") << "back at the last cue's start point";
}

TEST_F(PictureLockTest, WithoutAMovieTheSameScriptChainsByDurations) {
  ui.app.CntDwnSel = 0;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", GapScript)));
  StartRun();
  AdvanceTo(1999);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  AdvanceTo(2000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two") << "no picture to wait for";
  AdvanceTo(4000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
}

// Each case: the movie stands still for `latencyMs` after Play, then runs at
// `speed`; the run's cue One (10.0..12.0 s) must end exactly when the picture
// reaches 12.0 s, at `switchMs` on the tick counter (not at 2000 ms).
struct ClockCase {
  const char* name;
  DWORD latencyMs;
  double speed;
  std::uint64_t switchMs;  // the first 10 ms timer tick at which the frame of 12.0 s is on screen
};

class MovieClockTest : public PictureLockTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(MovieClockTest, TheCueEndsWhenThePictureReachesItsEnd) {
  ui.players->startLatencyMs = GetParam().latencyMs;
  ui.players->speed = GetParam().speed;
  Open("|S10 D2 One|D2 Two");
  StartRun();
  AdvanceTo(GetParam().switchMs - 1);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  AdvanceTo(GetParam().switchMs);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, MovieClockTest,
    ::testing::Values(ClockCase{"OnTime", 0, 1.0, 2000},
                      // The picture starts 150 ms after the text: the end
                      // timer fires at 2000 ms, finds 11.85 s and waits 150 ms.
                      ClockCase{"StartsLate", 150, 1.0, 2150},
                      // 2 s of movie take 2040.8 ms; armed again at 2000 ms
                      // for 41 ms, the frame of 12.0 s is there at 2041 ms.
                      ClockCase{"RunsSlow", 0, 0.98, 2041},
                      // 2 s of movie in 1980.2 ms: the end timer, armed early
                      // for 1875 ms, finds 11.894 s and waits 107 ms more.
                      ClockCase{"RunsFast", 0, 1.01, 1982}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureLockTest, TheClockAndTheMovieFieldsShowTheMoviesOwnPosition) {
  ui.players->speed = 0.99;
  Open("|S0 D100 Long|D5 Next", 200.0);
  StartRun();
  AdvanceTo(50000);
  // The movie is at 49.5 s, not the 50.0 s the tick counter would say.
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:49.5 ");
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 247);
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:50.5 ");
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 495);
  AdvanceTo(101000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Long") << "the movie is at 99.99 s";
  AdvanceTo(101030);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Next");
}

// A cue without a start point chains from where the previous cue ended in
// the movie, not from the tick counter.
TEST_F(PictureLockTest, ACueWithoutAStartPointBeginsWhereThePictureEndsThePreviousOne) {
  ui.players->startLatencyMs = 300;
  Open("|S10 D2 One|D2 Two|S20 D1 Three");
  StartRun();
  AdvanceTo(2299);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  AdvanceTo(2300);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  AdvanceTo(4299);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  AdvanceTo(4300);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "") << "Two ended at 14.0 s; Three's start point is 20.0 s";
  AdvanceTo(10300);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
}

TEST_F(PictureLockTest, EscapeInAGapStopsTheRunAtTheNextCue) {
  Open(GapScript);
  StartRun();
  AdvanceTo(3000);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "");
  ui.players->ClearCalls();
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_EQ(ui.players->CallsOf("Seek"), std::vector<std::string>{"Seek 14"});
  AdvanceTo(10000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

TEST_F(PictureLockTest, ThePictureThatStopsMovingHoldsTheCue) {
  Open("|S10 D2 One|D2 Two");
  StartRun();
  AdvanceTo(1000);
  ui.players->fixedPosition = 11.0;  // the movie stalls at 11 s
  AdvanceTo(8000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  ui.players->fixedPosition = 12.0;  // and goes on
  AdvanceTo(9000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

TEST_F(PictureLockTest, AMovieThatCannotTellItsPositionRunsOnTheTickCounter) {
  Open("|S10 D2 One|D2 Two");
  ui.players->fixedPosition = -1;  // GetPosition and GetFramePosition fail
  StartRun();
  AdvanceTo(1990);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  AdvanceTo(2000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
}

// The gap display, chosen in the Timing menu and kept with the settings.
TEST_F(PictureLockTest, TheGapCanShowTheNextCueGreyedWithTheTimeUntilItBegins) {
  Open(GapScript);
  ASSERT_TRUE(ui.MenuChecked(ID_GAP_FIRST)) << "nothing, by default";
  ASSERT_TRUE(ui.ChooseMenu(ID_GAP_FIRST + 1));
  EXPECT_TRUE(ui.MenuChecked(ID_GAP_FIRST + 1));
  EXPECT_FALSE(ui.MenuChecked(ID_GAP_FIRST));
  StartRun();
  EXPECT_EQ(QueryControlColors(ui.Item(IDC_CUE_TEXT)).textColor, RGB(0, 0, 0));
  AdvanceTo(2000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "next in 00:02.0\r\nTwo");
  EXPECT_EQ(QueryControlColors(ui.Item(IDC_CUE_TEXT)).textColor, RGB(128, 128, 128));
  AdvanceTo(2950);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "next in 00:01.1\r\nTwo");
  AdvanceTo(4000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(QueryControlColors(ui.Item(IDC_CUE_TEXT)).textColor, RGB(0, 0, 0));

  ASSERT_TRUE(ui.Close());
  EXPECT_EQ(ui.app.GapSel, 1) << "handed back with the other settings";
}

TEST_F(PictureLockTest, ChangingTheGapDisplayInAGapShowsTheChoiceAtOnce) {
  Open(GapScript);
  StartRun();
  AdvanceTo(2500);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "");
  ASSERT_TRUE(ui.ChooseMenu(ID_GAP_FIRST + 1));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "next in 00:01.5\r\nTwo");
  ASSERT_TRUE(ui.ChooseMenu(ID_GAP_FIRST));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "");
}

}  // namespace
