// The run engine's timers: refresh periods, retired ids, and the wrap of the
// 32-bit tick counter.
#include <gtest/gtest.h>

#include <string>

#include "resources/ResourceIds.h"
#include "run/RunTimers.h"
#include "tests/testing/DialogDriver.h"

namespace {

class RunTimersTest : public ::testing::Test {
 protected:
  void Open(const std::string& script) {
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
  }

  DialogDriver ui;
};

struct RefreshCase {
  const char* name;
  const char* script;
  DWORD period;  // ms between two updates of the progress bar; 0: none
};

class RefreshPeriodTest : public RunTimersTest, public ::testing::WithParamInterface<RefreshCase> {};

// The progress bar moves only when the clock is refreshed, so its position
// shows when the refresh timer fired.
TEST_P(RefreshPeriodTest, TheClockIsRefreshedAtTheRemainderOfTheDurationIn100msSteps) {
  Open(GetParam().script);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 0);
  const DWORD period = GetParam().period;
  if (period == 0) {
    ui.Advance(79);
    EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 0) << "no refresh during the cue";
    return;
  }
  ui.Advance(period - 1);
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 0);
  ui.Advance(1);
  const int first = ui.SliderPos(IDC_CUE_PROGRESS);
  EXPECT_GT(first, 0);
  ui.Advance(period - 1);
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), first);
  ui.Advance(1);
  EXPECT_GT(ui.SliderPos(IDC_CUE_PROGRESS), first);
}

INSTANTIATE_TEST_SUITE_P(Durations, RefreshPeriodTest,
                         ::testing::Values(RefreshCase{"TwoAndAQuarterSecondsEvery50ms", "|D2.25 Cue|D1 Next", 50},
                                           RefreshCase{"TwoSecondsEvery10ms", "|D2 Cue|D1 Next", 10},
                                           RefreshCase{"UnderATenthNever", "|D0.08 Cue|D1 Next", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTimersTest, ATimerMessageQueuedForARetiredIdIsIgnored) {
  Open("|D2 One|D2 Two");
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  const int firstBlock = ui.dlg->timerBase;
  ASSERT_TRUE(ui.Click(IDC_TIMER));  // stop: the block is retired
  ASSERT_TRUE(ui.Click(IDC_TIMER));  // and a new run started
  ASSERT_NE(ui.dlg->timerBase, firstBlock);

  // The end of the first run's cue, delivered late, must not step the new run on.
  PostMessage(ui.dlg->m_hWnd, WM_TIMER, RunTimerId(firstBlock, TimerCueEnd), 0);
  ui.RunPending();
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  ui.Advance(2000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two") << "the new run keeps its own schedule";
}

// The virtual clock starts 4096 ms before the 32-bit tick counter wraps, so
// this cue runs across the wrap.
TEST_F(RunTimersTest, ElapsedTimeStaysRightAcrossTheTickCounterWrap) {
  Open("|D10 Across|D1 After");
  ASSERT_LT(GetTickCount(), 0xFFFFFFFFu - 1000u) << "the run must start before the wrap";
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  const DWORD started = GetTickCount();
  ui.Advance(6000);
  ASSERT_LT(GetTickCount(), started) << "the tick counter has wrapped";
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:04.0 ");
  EXPECT_EQ(ui.SliderPos(IDC_CUE_PROGRESS), 600);
  ui.Advance(3999);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Across");
  ui.Advance(1);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "After");
}

TEST_F(RunTimersTest, TheCountdownNumberStaysRightAcrossTheTickCounterWrap) {
  ui.app.CntDwnSel = 2;  // 10 s, across the wrap
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D5 Cue")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(5100);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Countdown:5");
  EXPECT_EQ(ui.Text(IDC_CLOCK), "00:00:04.9 ");
  ui.Advance(4900);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Cue");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
}
}  // namespace
