// A run from cue to cue: chaining by duration, the stops, and keeping to
// the schedule when timer ticks come late.
#include <gtest/gtest.h>

#include <string>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

class RunChainTest : public ::testing::Test {
 protected:
  // No countdown: the Timer button starts the first cue at once.
  void Open(const std::string& script) {
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
  }

  DialogDriver ui;
};

TEST_F(RunChainTest, EachCueEndStepsToTheNextCueAndRunsIt) {
  Open("|D2 One|D3 Two|D1 Three");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:02.0 ");

  ui.Advance(1999);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  ui.Advance(1);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.SpinPos(), 2);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:03.0 ");
  EXPECT_EQ(ui.Text(IDC_CUE_STATUS).substr(ui.Text(IDC_CUE_STATUS).find('\r') + 1, 10), "Cue:2 of 3");

  ui.Advance(3000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
  EXPECT_EQ(ui.SpinPos(), 3);
}

TEST_F(RunChainTest, TheRunEndsAtTheLastCueAndWaitsThereReady) {
  Open("|D2 One|D1 Two");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(3000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_FALSE(ui.Visible(IDC_CLOCK));
  EXPECT_FALSE(ui.Visible(IDC_CUE_PROGRESS));
  EXPECT_EQ(ui.Text(IDC_CLOCK), "UNDEF");
  ui.Advance(10000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two") << "nothing moves after the end";
}

struct StopCase {
  const char* name;
  const char* script;
  const char* timerCaption;  // of the cue the run stops at
};

class RunStopTest : public RunChainTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunStopTest, TheRunStopsAtACueWithoutPositiveDuration) {
  Open(GetParam().script);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(2000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.SpinPos(), 2);
  EXPECT_EQ(ui.Text(IDC_TIMER), GetParam().timerCaption);
  ui.Advance(20000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two") << "the stopped run does not go on to the third cue";
}

// Without a movie a cue can run when its duration is known, zero included
// (the Timer button offers it again); the run still never chains onto it.
INSTANTIATE_TEST_SUITE_P(NextCue, RunStopTest,
                         ::testing::Values(StopCase{"ZeroDuration", "|D2 One|S2 D0 Two|D5 Three", "Start Timer"},
                                           StopCase{"UnknownDuration", "|D2 One|S2 Two|D5 Three", "DISABLED"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunChainTest, ACueOfZeroDurationStartedByHandEndsAfterTheMinimumDelayAndChainsOn) {
  Open("|D0 Zero|D5 Next");
  ASSERT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Zero");
  ui.Advance(9);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Zero");
  ui.Advance(1);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Next");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
}

// Each WM_TIMER comes 15 ms after its due time. The cue-end timer is armed
// with what is left of the cue, so the lateness does not add up: the switch
// to the 100th cue of a chained run of one-second cues comes at most 15 ms
// after its scheduled tick (armed with the whole second each time, it would
// come 99 x 15 ms late).
TEST_F(RunChainTest, LateTimerTicksDoNotAddUpOverAChainedRun) {
  std::string script;
  for (int cue = 1; cue <= 100; ++cue) script += "|D1 Cue " + std::to_string(cue);
  Open(script);
  ui.backend.SetTimerLatency(15);
  const std::uint64_t runStart = ui.backend.Now();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  const std::uint64_t scheduled = runStart + 99 * 1000;  // the 100th cue's start

  ui.Advance(static_cast<DWORD>(scheduled - 1 - ui.backend.Now()));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Cue 99");
  ui.Advance(16);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Cue 100");
  EXPECT_EQ(ui.SpinPos(), 100);
}

TEST_F(RunChainTest, TheClockOfAChainedCueCountsFromTheScheduledEndOfThePreviousOne) {
  Open("|D1 One|D2 Two");
  ui.backend.SetTimerLatency(40);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(1040);  // the end of One, handled 40 ms late
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 20) << "40 ms of Two's 2000 ms are gone already";
}
}  // namespace
