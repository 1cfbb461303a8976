/*
 * Gives player tests a window whose messages drive the draining of graph events. PostAndCount
 * queues a message and wakes waiters; PumpUntilEvent dispatches what is queued, which makes
 * WindowProc drain the attached player into the pane's callback, then sleeps until another post or
 * the deadline. The post count is shared by all panes and guarded by a mutex.
 */
#include "tests/movie/testing/TestPane.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/core/ControlProcs.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Window.h"

namespace player_test {
namespace {

constexpr UINT kGraphNotify = WM_APP + 1;
constexpr const char* kPaneClass = "VeltaPlayerTestPane";

std::mutex postLock;
std::condition_variable posted;
int postCount = 0;

// WindowProc is static and gets only a handle, so this map leads it back to its pane.
std::map<HWND, TestPane*>& Panes() {
  static std::map<HWND, TestPane*> panes;
  return panes;
}

}  // namespace

BOOL PostAndCount(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const BOOL result = PostMessage(window, message, wParam, lParam);
  {
    std::lock_guard<std::mutex> hold(postLock);
    // Counted after the message is queued, so a woken waiter finds it when it pumps.
    ++postCount;
  }
  posted.notify_all();
  return result;
}

int WaitForPostsAfter(int seen, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> hold(postLock);
  posted.wait_for(hold, limit, [seen] { return postCount > seen; });
  return postCount;
}

TestPane::TestPane() {
  RegisterWindowClass(kPaneClass, &TestPane::WindowProc);
  window_ = CreateWindowEx(0, kPaneClass, "Movie Pane", 0, 0, 0, 320, 240, nullptr, 0);
  Panes()[window_] = this;
}

TestPane::~TestPane() {
  // Removed first, so messages sent during destruction no longer reach this pane.
  Panes().erase(window_);
  DestroyWindow(window_);
}

LRESULT TestPane::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Panes().find(window);
  if (message == kGraphNotify && found != Panes().end()) {
    TestPane* pane = found->second;
    ++pane->notifications_;
    if (pane->player_ != nullptr) pane->player_->DrainEvents(&pane->callback_);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool TestPane::PumpUntilEvent(long code, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int seen = 0;
  for (;;) {
    PumpWaitingMessages();
    const auto& codes = callback_.codes;
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // A post made between the pump and this wait isn't missed: the count already exceeds seen, so
    // the wait ends at once.
    seen = WaitForPostsAfter(seen, left);
  }
}

}  // namespace player_test
