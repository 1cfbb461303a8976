// A hidden window of the window core standing in for the movie pane: the
// pipeline posts its notification (WM_APP + 1) to it, and its window
// procedure answers by draining the player's events into a recording
// callback, as the program's pane does. Needs a HeadlessBackend installed.
#pragma once

#include <chrono>

#include "movie/CDS.h"
#include "tests/movie/testing/PlayerTestSupport.h"

namespace player_test {

class TestPane {
 public:
  TestPane();
  ~TestPane();
  TestPane(const TestPane&) = delete;
  TestPane& operator=(const TestPane&) = delete;

  HWND Handle() const { return window_; }
  // The player whose events the pane drains (may be null).
  void SetPlayer(CDS* player) { player_ = player; }
  const RecordingCallback& Events() const { return callback_; }
  int Notifications() const { return notifications_; }

  // Runs the window core's queued messages until the callback has seen the
  // code, waiting for the pipeline's posts in between; false when the code
  // did not come within the limit.
  bool PumpUntilEvent(long code, std::chrono::milliseconds limit);

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  CDS* player_ = nullptr;
  RecordingCallback callback_;
  int notifications_ = 0;
};

// The notify poster for graphs in these tests: the core's PostMessage, and a
// count that a test can wait on.
BOOL PostAndCount(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Waits until more than `seen` posts were made or the limit passed; returns
// the number of posts so far.
int WaitForPostsAfter(int seen, std::chrono::milliseconds limit);

}  // namespace player_test
