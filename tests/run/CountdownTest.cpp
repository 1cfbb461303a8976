// The countdown before a run: the number in the cue text box, the time left,
// and the first cue when it is over.
#include <gtest/gtest.h>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

class CountdownTest : public ::testing::Test {
 protected:
  // The selection is set before Start, so the dialog comes up with it. Selection 0 is no countdown
  // and 1 is five seconds. The first cue lasts 10 s, which is the clock reading expected when it
  // begins.
  void StartWithCountdown(int countdownSelection) {
    ui.app.CntDwnSel = countdownSelection;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D10 First cue|D5 Second")));
    ASSERT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  }

  DialogDriver ui;
};

TEST_F(CountdownTest, FiveSecondsCountDownInTheCueTextBoxThenTheFirstCueRuns) {
  StartWithCountdown(1);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Countdown");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:05.0 ");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "First cue") << "the text stays until the first countdown tick";

  // The first tick comes 100 ms after the click. The box shows the seconds left rounded up: 4.9 s
  // reads 5, 1.1 s at 3.9 s reads 2, and exactly 1.0 s reads 1.
  ui.Advance(99);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "First cue");
  ui.Advance(1);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Countdown:5");
  ui.Advance(3800);  // 3.9 s
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Countdown:2");
  ui.Advance(100);  // 4.0 s
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Countdown:1");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:01.0 ");
  // The bar counts in thousandths of the current length: 4.0 of 5 s is 800 here, and 2.5 of the
  // cue's 10 s is 250 below.
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 800);

  ui.Advance(1000);  // 5.0 s: the first cue starts
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "First cue");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:10.0 ");
  ui.Advance(2500);
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:07.5 ");
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 250);
}
TEST_F(CountdownTest, NoneGoesStraightToTheFirstCue) {
  StartWithCountdown(0);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // No time is advanced between the click and this check, so the run must begin within the click
  // itself.
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:10.0 ");
  ui.Advance(100);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "First cue");
}

TEST_F(CountdownTest, TheCountdownItemsAreGreyWhileCountingAndAfterwardsDuringTheRun) {
  StartWithCountdown(1);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // The items follow the selection numbers from ID_COUNTDOWN_FIRST, so + 2 is the 10 s item, not
  // the 5 s one in use.
  EXPECT_FALSE(ui.MenuEnabled(ID_COUNTDOWN_FIRST + 2));
  EXPECT_FALSE(ui.ChooseMenu(ID_COUNTDOWN_FIRST + 2)) << "a grey item sends no command";
  ui.Advance(5000);
  ASSERT_EQ(ui.Text(IDC_TIMER), "Running...");
  EXPECT_FALSE(ui.MenuEnabled(ID_COUNTDOWN_FIRST + 2));
  // Still the length from selection 1: the refused choice left no trace.
  EXPECT_EQ(ui.dlg->countdownSeconds, 5);
}

// A run started without a countdown leaves the items usable; the new length
// applies from the next start.
TEST_F(CountdownTest, ACountdownChosenDuringARunAppliesAtTheNextStart) {
  StartWithCountdown(0);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(ui.ChooseMenu(ID_COUNTDOWN_FIRST + 2));  // 10 s
  EXPECT_TRUE(ui.MenuChecked(ID_COUNTDOWN_FIRST + 2));
  EXPECT_FALSE(ui.MenuChecked(ID_COUNTDOWN_FIRST));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  // The run has to be stopped first, because a click on the Timer button during a run stops it
  // instead of starting a new one.
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Countdown");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:10.0 ");
}
}  // namespace
