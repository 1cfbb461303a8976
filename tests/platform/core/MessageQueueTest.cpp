// The message queue: sending, posting, the order of retrieval, other threads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/RecordingWindow.h"

namespace {

constexpr UINT WM_PING = WM_APP + 7;

// The backend is declared before the window because members are destroyed in reverse order: the
// window goes first, while the backend it was created under still exists.
class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.CreateTopLevel());
    // A new window has a paint waiting. It is run here and then wiped from the record, so that
    // tests can count messages from zero and index seen[0] as their own first message.
    backend.RunPending();  // the first paint of the new window
    window.seen.clear();
  }
  HeadlessBackend backend;
  RecordingWindow window;
};

TEST_F(MessageQueueTest, SendCallsTheWindowAtOnceAndReturnsItsResult) {
  window.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("sent"));
  ASSERT_EQ(window.seen.size(), 1u);
  EXPECT_EQ(window.seen[0].message, static_cast<UINT>(WM_SETTEXT));
  // The text was passed as an LPARAM pointer; a length of 4 for "sent" shows that the default
  // handling stored it before SendMessage returned.
  EXPECT_EQ(window.GetWindowTextLength(), 4);
}

TEST_F(MessageQueueTest, PostWaitsInTheQueueUntilTheLoopRuns) {
  EXPECT_TRUE(window.PostMessage(WM_PING, 1, 2));
  EXPECT_TRUE(window.Of(WM_PING).empty());
  backend.RunPending();
  ASSERT_EQ(window.Of(WM_PING).size(), 1u);
  EXPECT_EQ(window.Of(WM_PING)[0].wParam, 1u);
  EXPECT_EQ(window.Of(WM_PING)[0].lParam, 2);
}

TEST_F(MessageQueueTest, PostedMessagesComeInTheOrderTheyWerePosted) {
  for (WPARAM i = 0; i < 5; ++i) window.PostMessage(WM_PING, i);
  backend.RunPending();
  std::vector<WPARAM> order;
  for (const auto& s : window.Of(WM_PING)) order.push_back(s.wParam);
  EXPECT_EQ(order, (std::vector<WPARAM>{0, 1, 2, 3, 4}));
}

// A timer procedure that, at its tick, posts a message and marks the window
// for painting: right after it, a posted message, a paint and another due
// timer are all ready at the same tick.
void PostAndInvalidate(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  // Without this the timer would fire again at later ticks and post another WM_PING each time.
  KillTimer(hwnd, id);
  PostMessage(hwnd, WM_PING, 0, 0);
  InvalidateRect(hwnd, nullptr, FALSE);
}

TEST_F(MessageQueueTest, PostedComeBeforePaintAndPaintBeforeTimer) {
  // Both timers fall due at tick 10. Timer 1 goes to the procedure above, so the one WM_TIMER
  // expected in the record belongs to timer 2, which has no procedure.
  SetTimer(window.m_hWnd, 1, 10, PostAndInvalidate);
  window.SetTimer(2, 10);
  backend.Advance(10);
  EXPECT_EQ(window.Sequence({WM_PING, WM_PAINT, WM_TIMER}), (std::vector<UINT>{WM_PING, WM_PAINT, WM_TIMER}));
  // Equal ticks show that the order comes from priority and not from the clock moving on between
  // the messages.
  for (const auto& s : window.seen) EXPECT_EQ(s.tick - window.seen[0].tick, 0u);
}

TEST_F(MessageQueueTest, PeekWithoutRemovingLeavesTheMessage) {
  window.PostMessage(WM_PING);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_PING);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PING);
  // The filter admits WM_PING alone, so an empty result means that PM_REMOVE took the message and
  // that PM_NOREMOVE had not added a copy.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PING, WM_PING, PM_REMOVE));
}

TEST_F(MessageQueueTest, MessagesForADestroyedWindowAreDropped) {
  window.PostMessage(WM_PING);
  // The handle is saved because the calls after DestroyWindow need the old value, which the window
  // object is not relied on to keep.
  const HWND hwnd = window.m_hWnd;
  window.DestroyWindow();
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessage(hwnd, WM_PING, 0, 0));
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(MessageQueueTest, QuitComesAfterThePostedMessages) {
  window.PostMessage(WM_PING);
  PostQuitMessage(3);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_PING);
  // GetMessage returns FALSE for WM_QUIT and still fills in msg, whose wParam carries the exit
  // code 3. The posted WM_PING has to come out first.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageQueueTest, PostFromAnotherThreadIsQueuedAndWakesTheLoop) {
  const unsigned wakesBefore = backend.WakeCount();
  const HWND target = window.m_hWnd;
  // The thread gets a copy of the handle and does not touch the window object, which belongs to
  // the test's thread. Joining before the checks means that the post is complete when they run.
  std::thread poster([target] { PostMessage(target, WM_PING, 42, 0); });
  poster.join();
  EXPECT_GT(backend.WakeCount(), wakesBefore);
  EXPECT_TRUE(window.Of(WM_PING).empty());  // not run on the posting thread
  backend.RunPending();
  ASSERT_EQ(window.Of(WM_PING).size(), 1u);
  EXPECT_EQ(window.Of(WM_PING)[0].wParam, 42u);
}

TEST_F(MessageQueueTest, WaitReturnsAtOnceAfterAWakeFromAnotherThread) {
  const HWND target = window.m_hWnd;
  std::thread poster([target] { PostMessage(target, WM_PING, 0, 0); });
  poster.join();
  // A loop waiting with no timer and no step would stall; the pending wake
  // lets GetMessage come back with the posted message instead.
  backend.SetStallHandler([](const std::string& why) { ADD_FAILURE() << why; });
  WaitMessage();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_PING);
}

TEST_F(MessageQueueTest, SendFromAnotherThreadDoesNotCallTheWindow) {
  const HWND target = window.m_hWnd;
  // Starts at -1 so that the 0 expected below must have come from SendMessage and cannot be the
  // initial value.
  LRESULT result = -1;
  std::thread sender([&] { result = SendMessage(target, WM_PING, 0, 0); });
  sender.join();
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(window.Of(WM_PING).empty());
}

TEST_F(MessageQueueTest, PaintIsRepeatedOnlyWhileTheWindowIsInvalid) {
  window.Invalidate(TRUE);
  backend.RunPending();
  // The second run finds nothing to paint, so the counts stay at one. Invalidate(TRUE) also asks
  // for the background, hence the single WM_ERASEBKGND.
  backend.RunPending();
  EXPECT_EQ(window.Of(WM_PAINT).size(), 1u);
  EXPECT_EQ(window.Of(WM_ERASEBKGND).size(), 1u);
}

TEST_F(MessageQueueTest, HiddenWindowIsNotPainted) {
  window.ShowWindow(SW_HIDE);
  window.Invalidate(FALSE);
  backend.RunPending();
  EXPECT_TRUE(window.Of(WM_PAINT).empty());
  window.ShowWindow(SW_SHOW);
  // Being hidden puts the paint off and does not lose it: once the window is shown, exactly one
  // arrives.
  backend.RunPending();
  EXPECT_EQ(window.Of(WM_PAINT).size(), 1u);
}

TEST_F(MessageQueueTest, TextTravelsWithAnInjectedTypingMessage) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &window, 5));
  EXPECT_TRUE(InjectEditTyping(edit.m_hWnd, "typed"));
  backend.RunPending();
  EXPECT_EQ(edit.GetWindowText(), "typed");
}

}  // namespace
