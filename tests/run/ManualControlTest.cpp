// The operator's keys and the Timer button: stopping a run, stepping through
// the cues, and the keys that must never close the window.
#include <gtest/gtest.h>

#include <string>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

class ManualControlTest : public ::testing::Test {
 protected:
  void Open(int countdownSelection = 0) {
    ui.app.CntDwnSel = countdownSelection;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D4 One|D4 Two|D4 Three")));
  }

  // Stopped and ready to start again at the cue with this text.
  void ExpectReadyAt(const std::string& text, int number) {
    EXPECT_EQ(ui.Text(IDC_CUE_TEXT), text);
    EXPECT_EQ(ui.SpinPos(), number);
    EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
    EXPECT_FALSE(ui.Visible(IDC_CLOCK));
    EXPECT_FALSE(ui.Visible(IDC_CUE_PROGRESS));
  }

  DialogDriver ui;
};

TEST_F(ManualControlTest, EscapeStopsACountdownOnTheCurrentCue) {
  Open(1);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(1500);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Countdown:4");
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  ExpectReadyAt("One", 1);
  ui.Advance(10000);
  ExpectReadyAt("One", 1);
}

TEST_F(ManualControlTest, EscapeStopsARunWhereItHadGot) {
  Open();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(5000);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  ExpectReadyAt("Two", 2);
  ui.Advance(10000);
  ExpectReadyAt("Two", 2);
}

TEST_F(ManualControlTest, TheTimerButtonStopsARunWhereItHadGot) {
  Open();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(5000);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ExpectReadyAt("Two", 2);
  ui.Advance(10000);
  ExpectReadyAt("Two", 2);
}

TEST_F(ManualControlTest, TheTimerButtonStopsACountdown) {
  Open(1);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(200);
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Countdown:5");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ExpectReadyAt("One", 1);
  EXPECT_TRUE(ui.MenuEnabled(ID_COUNTDOWN_FIRST)) << "the Countdown items come back";
}

struct StepCase {
  UINT key;
  const char* text;
  int number;
};

class StepKeyTest : public ManualControlTest, public ::testing::WithParamInterface<StepCase> {};

// From the second cue of three.
TEST_P(StepKeyTest, AnArrowKeyStepsOneCue) {
  Open();
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  ASSERT_TRUE(ui.PressKey(GetParam().key));
  ExpectReadyAt(GetParam().text, GetParam().number);
  EXPECT_NE(ui.Text(IDC_CUE_STATUS).find("Cue:" + std::to_string(GetParam().number) + " of 3"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Keys, StepKeyTest,
                         ::testing::Values(StepCase{VK_RIGHT, "Three", 3}, StepCase{VK_UP, "Three", 3},
                                           StepCase{VK_LEFT, "One", 1}, StepCase{VK_DOWN, "One", 1}));

TEST_F(ManualControlTest, AStepStopsARunAndShowsTheNewCueAtOnce) {
  Open();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(1000);
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ExpectReadyAt("Two", 2);
  ui.Advance(10000);
  ExpectReadyAt("Two", 2);
}

TEST_F(ManualControlTest, StepsPastEitherEndAreIgnoredAndDoNotStopTheRun) {
  Open();
  ASSERT_TRUE(ui.PressKey(VK_LEFT));
  ExpectReadyAt("One", 1);
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(ui.PressKey(VK_UP));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...") << "a refused step leaves the run alone";
}

// Presenter clickers and pedals send Page Down and Page Up; Home and End go
// to either end. Each key from cue 2 of 3, and where it lands.
TEST_F(ManualControlTest, PageKeysStepLikeTheArrowsAndHomeAndEndGoToEitherEnd) {
  struct KeyCase {
    UINT key;
    const char* text;
    int number;
  };
  const KeyCase cases[] = {
      {VK_NEXT, "Three", 3}, {VK_PRIOR, "One", 1}, {VK_HOME, "One", 1}, {VK_END, "Three", 3}};
  Open();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(ui.PressKey(VK_RIGHT));
    if (ui.SpinPos() == 3) {
      ASSERT_TRUE(ui.PressKey(VK_LEFT));
    }
    ASSERT_EQ(ui.SpinPos(), 2);
    // During a run, as the arrow keys do, the step stops it.
    ASSERT_TRUE(ui.Click(IDC_TIMER));
    ui.Advance(500);
    ASSERT_EQ(ui.Text(IDC_TIMER), "Running...");
    ASSERT_TRUE(ui.PressKey(c.key));
    ExpectReadyAt(c.text, c.number);
    ui.Advance(10000);
    ExpectReadyAt(c.text, c.number);
  }
}

TEST_F(ManualControlTest, HomeAndEndMoveTheCaretInTheMovieTimeFieldInsteadOfStepping) {
  Open();
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  // The time field takes typing only with a movie loaded; here it is made
  // writable and given the focus by hand.
  ::SendMessage(ui.Item(IDC_MOVIE_TIME), EM_SETREADONLY, FALSE, 0);
  ::SetFocus(ui.Item(IDC_MOVIE_TIME));
  ASSERT_EQ(::GetFocus(), ui.Item(IDC_MOVIE_TIME));
  ASSERT_TRUE(ui.PressKey(VK_HOME));
  ASSERT_TRUE(ui.PressKey(VK_END));
  EXPECT_EQ(ui.SpinPos(), 2);
  ASSERT_TRUE(ui.PressKey(VK_NEXT));
  EXPECT_EQ(ui.SpinPos(), 3);
}

TEST_F(ManualControlTest, EnterAndEscapeNeverCloseTheWindow) {
  Open();
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_TRUE(ui.IsOpen());
  ASSERT_TRUE(ui.Focus(IDC_FONT_SIZE));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_TRUE(ui.IsOpen());
}

TEST_F(ManualControlTest, WithoutACueFileEveryStepIsIgnored) {
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_TRUE(ui.PressKey(VK_LEFT));
  EXPECT_EQ(ui.dlg->cueList.current, 0);
  EXPECT_FALSE(ui.Visible(IDC_TIMER));
}
}  // namespace
