// Window timers: the rules the run engine relies on.
#include <gtest/gtest.h>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/RecordingWindow.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.CreateTopLevel());
    // The clock does not start at zero, so expected ticks are given relative to this moment.
    start = GetTickCount();
  }
  // Ticks relative to the start of the test (unsigned differences: wrap-safe).
  std::vector<DWORD> Since(const std::vector<DWORD>& ticks) const {
    std::vector<DWORD> result;
    for (DWORD t : ticks) result.push_back(t - start);
    return result;
  }

  // Declared before the window, so it is built first and still exists while the window is
  // destroyed.
  HeadlessBackend backend;
  RecordingWindow window;
  DWORD start = 0;
};

TEST_F(TimerTest, PeriodicTimerFiresAtEachPeriodUntilKilled) {
  window.SetTimer(7, 100);
  backend.Advance(350);
  // Comes 50 ms before the tick at 400, which must then never arrive.
  window.KillTimer(7);
  backend.Advance(1000);
  EXPECT_EQ(Since(window.TimerTicks(7)), (std::vector<DWORD>{100, 200, 300}));
}

TEST_F(TimerTest, ReArmingAnArmedIdReplacesItAndRestartsItsPeriod) {
  window.SetTimer(1, 100);
  backend.Advance(80);
  window.SetTimer(1, 100);  // due at 180 now, not 100
  backend.Advance(150);
  // The clock stops at 230, before the next tick at 280.
  EXPECT_EQ(Since(window.TimerTicks(1)), (std::vector<DWORD>{180}));
}

TEST_F(TimerTest, ReArmingWithAnotherPeriodKeepsOnlyTheNewTimer) {
  window.SetTimer(1, 1000);
  window.SetTimer(1, 30);
  backend.Advance(100);
  // The 30 ms timer alone is left; its fourth tick would come at 120.
  EXPECT_EQ(Since(window.TimerTicks(1)), (std::vector<DWORD>{30, 60, 90}));
}

struct ClampCase {
  UINT elapse;
  DWORD period;
};

class TimerClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(TimerClampTest, PeriodIsHeldBetweenTenMillisecondsAndTwoToThe31Minus1) {
  EXPECT_EQ(TimerTable::ClampPeriod(GetParam().elapse), GetParam().period);
}

// Values are taken just below, at and above each limit. -2500 read as unsigned is 4294964796, so
// it ends at the upper limit, not at the lower one.
INSTANTIATE_TEST_SUITE_P(Periods, TimerClampTest,
                         ::testing::Values(ClampCase{0, 10}, ClampCase{1, 10}, ClampCase{9, 10}, ClampCase{10, 10},
                                           ClampCase{11, 11}, ClampCase{0x7FFFFFFF, 0x7FFFFFFF},
                                           ClampCase{0x80000000, 0x7FFFFFFF}, ClampCase{0xFFFFFFFF, 0x7FFFFFFF},
                                           ClampCase{static_cast<UINT>(-2500), 0x7FFFFFFF}));

TEST_F(TimerTest, ZeroPeriodFiresEveryTenMilliseconds) {
  window.SetTimer(3, 0);
  backend.Advance(35);
  EXPECT_EQ(Since(window.TimerTicks(3)), (std::vector<DWORD>{10, 20, 30}));
}

TEST_F(TimerTest, NegativeDelayReadAsUnsignedDoesNotFireWithinDays) {
  const int durationMs = -1000;  // a cue of unknown duration
  // -1000 becomes 4294966296 and is held at 2147483647 ms, about 24.8 days. The loop below covers
  // 20 days, so the timer is not yet due.
  window.SetTimer(4, static_cast<UINT>(durationMs));
  for (int hour = 0; hour < 24 * 20; ++hour) backend.Advance(60 * 60 * 1000);
  EXPECT_TRUE(window.TimerTicks(4).empty());
}

TEST_F(TimerTest, MaximumDelayFiresAfterTwoToThe31Minus1Milliseconds) {
  window.SetTimer(4, 0xFFFFFFFFu);
  // One millisecond short of the due time; the next Advance supplies it.
  backend.Advance(0x7FFFFFFFu - 1);
  EXPECT_TRUE(window.TimerTicks(4).empty());
  backend.Advance(1);
  EXPECT_EQ(Since(window.TimerTicks(4)), (std::vector<DWORD>{0x7FFFFFFFu}));
}

TEST_F(TimerTest, KilledIdNeverFiresAgain) {
  window.SetTimer(5, 50);
  backend.Advance(50);
  EXPECT_TRUE(window.KillTimer(5));
  backend.Advance(500);
  EXPECT_EQ(window.TimerTicks(5).size(), 1u);
}

TEST_F(TimerTest, KillingAnUnknownIdIsHarmless) {
  window.SetTimer(5, 50);
  EXPECT_FALSE(window.KillTimer(99));
  // Id 5 is armed in the real window, so a kill through a handle that belongs to no window must
  // not reach it by id alone.
  EXPECT_FALSE(KillTimer(reinterpret_cast<HWND>(0x7FFFFFF0), 5));
  backend.Advance(50);
  EXPECT_EQ(window.TimerTicks(5).size(), 1u);
}

TEST_F(TimerTest, DueTimersFireInDueOrderWithinOneAdvance) {
  window.SetTimer(1, 300);
  window.SetTimer(2, 100);
  window.SetTimer(3, 200);
  backend.Advance(300);
  std::vector<WPARAM> ids;
  for (const auto& s : window.Of(WM_TIMER)) ids.push_back(s.wParam);
  // A periodic timer keeps its place from SetTimer: at 200, timer 2 still goes before 3, although
  // its second period began after 3 was armed.
  EXPECT_EQ(ids, (std::vector<WPARAM>{2, 2, 3, 1, 2}));  // 100; 200 (2 armed before 3); 300 (1 before 2)
}

TEST_F(TimerTest, TimersDueAtTheSameTickFireInArmingOrder) {
  // The higher id is armed first, so an order by id would fail here.
  window.SetTimer(9, 100);
  window.SetTimer(8, 100);
  backend.Advance(100);
  std::vector<WPARAM> ids;
  for (const auto& s : window.Of(WM_TIMER)) ids.push_back(s.wParam);
  EXPECT_EQ(ids, (std::vector<WPARAM>{9, 8}));
}

TEST_F(TimerTest, HandlerSeesTheDueTickAsTheClock) {
  window.SetTimer(1, 250);
  backend.Advance(1000);
  // The clock must stop at each due tick inside the single Advance. If it jumped to the end first,
  // all four handlers would read 1000.
  EXPECT_EQ(Since(window.TimerTicks(1)), (std::vector<DWORD>{250, 500, 750, 1000}));
}

TEST_F(TimerTest, TimerArmedJustBeforeTheWrapFiresAtTheRightMoment) {
  // The clock starts 4096 ms before the 32-bit wrap; run it to 30 ms before.
  backend.Advance(4096 - 30);
  const DWORD armed = GetTickCount();
  // The start is 0xFFFFF000, and adding 4066 gives this value. The figures below depend on it, so
  // the test stops if the start tick changes.
  ASSERT_EQ(armed, 0xFFFFFFE2u);
  window.SetTimer(1, 100);
  backend.Advance(99);
  EXPECT_TRUE(window.TimerTicks(1).empty());
  backend.Advance(1);
  ASSERT_EQ(window.TimerTicks(1).size(), 1u);
  EXPECT_EQ(window.TimerTicks(1)[0], 70u);  // wrapped
  // 30 ms to the wrap and 70 after it: the unsigned difference still gives 100. Comparing the raw
  // numbers would put the due time in the past.
  EXPECT_EQ(window.TimerTicks(1)[0] - armed, 100u);
}

TEST_F(TimerTest, ElapsedTickDifferencesStayRightAcrossTheWrap) {
  window.SetTimer(1, 1000);
  backend.Advance(10000);  // crosses the wrap at 4096 ms
  const std::vector<DWORD> ticks = window.TimerTicks(1);
  ASSERT_EQ(ticks.size(), 10u);
  // The wrap falls between the fourth tick, at 4000 ms, and the fifth. Unsigned subtraction gives
  // 1000 there as well.
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 1000u);
  EXPECT_LT(ticks.back(), ticks.front());  // the raw counter did wrap
}

TEST_F(TimerTest, DeliveryLatencyDelaysEachTickAndTheNextPeriodCountsFromDelivery) {
  backend.SetTimerLatency(15);
  window.SetTimer(1, 100);
  // Ends before a third tick, which would be due at 330 and delivered at 345.
  backend.Advance(250);
  // Due 100, delivered 115; next due 215, delivered 230.
  EXPECT_EQ(Since(window.TimerTicks(1)), (std::vector<DWORD>{115, 230}));
}

TEST_F(TimerTest, LatencyHoldsATickBackPastTheEndOfAnAdvance) {
  backend.SetTimerLatency(15);
  window.SetTimer(1, 100);
  backend.Advance(110);
  // The timer has been due since 100, but it is held until 115. The wait carries over into the
  // next Advance.
  EXPECT_TRUE(window.TimerTicks(1).empty());
  backend.Advance(5);
  EXPECT_EQ(Since(window.TimerTicks(1)), (std::vector<DWORD>{115}));
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
  window.SetTimer(1, 10);
  // Copied first, so the handle can still be passed to SetTimer after the window is gone.
  const HWND hwnd = window.m_hWnd;
  window.DestroyWindow();
  // INFINITE means that no timer is left to wait for.
  EXPECT_EQ(MillisecondsToNextTimer(), INFINITE);
  EXPECT_EQ(SetTimer(hwnd, 1, 10, nullptr), 0u);
}

TEST_F(TimerTest, TickIsHeldBackWhilePostedMessagesWait) {
  window.SetTimer(1, 10);
  backend.Advance(20);
  // Ticks have already been recorded by now, so this count marks where the messages after the post
  // begin.
  const std::size_t before = window.seen.size();
  window.PostMessage(WM_APP + 1);
  // Handles waiting messages without moving the clock.
  backend.Advance(0);
  // Already due timers do not overtake the posted message.
  ASSERT_GT(window.seen.size(), before);
  EXPECT_EQ(window.seen[before].message, static_cast<UINT>(WM_APP + 1));
}

}  // namespace
