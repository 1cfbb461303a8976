/*
 * Runs the message loop on a virtual clock, so tests decide when time passes. Advance pumps
 * messages and steps the clock from timer to timer, while WaitForWork does the same job from
 * inside a modal loop, using queued steps first. Both end in Stall when work never stops or
 * nothing can end the wait. Boxes and dialogs are recorded and passed to the test's responders.
 */
#include "platform/core/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/MessageLoop.h"
#include "platform/core/ThreadState.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowTable.h"

HeadlessBackend::HeadlessBackend(DWORD startTick) : now_(startTick) {
  previous_ = SetBackend(this);
  ResetThread();
}

// Resets while still installed, so what the dying windows report comes here and not to the
// previous backend.
HeadlessBackend::~HeadlessBackend() {
  ResetThread();
  SetBackend(previous_);
}

// Destroys the thread's windows (top-level ones; children go with them) and
// empties its queue, timers, focus and key state.
void HeadlessBackend::ResetThread() {
  // The list is a snapshot and destroying one window can take others with it, hence the IsWindow
  // check.
  for (HWND hwnd : WindowTable::Instance().WindowsOfThisThread()) {
    if (IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0) DestroyWindow(hwnd);
  }
  // Takes what the first pass left, such as child-style windows without a top-level parent on this
  // thread.
  for (HWND hwnd : WindowTable::Instance().WindowsOfThisThread()) DestroyWindow(hwnd);
  ThreadState& state = ThisThread();
  state.queue->Clear();
  state.timers.Clear();
  state.focus = nullptr;
  state.active = nullptr;
  state.keys.fill(0);
  state.payload.reset();
}

// The cast makes the wrap: 0xFFFFF000 plus 4096 ms reads as 0.
DWORD HeadlessBackend::TickCount() { return static_cast<DWORD>(now_.load()); }

void HeadlessBackend::Wake() {
  ++wakeCount_;
  wakePending_ = true;
}

bool HeadlessBackend::PumpNow() {
  switch (PumpWaitingMessagesUpTo(messagesPerMoment_)) {
    case PumpResult::Drained: return true;
    case PumpResult::Quit: return false;
    case PumpResult::Busy: break;
  }
  Stall("messages keep coming at one moment (a handler that posts or invalidates for ever?)");
  return false;
}

// With a repeating 100 ms timer, Advance(250) stops at +100 and +200, finds the next at +300 past
// the target, and ends at +250.
void HeadlessBackend::Advance(DWORD ms) {
  const std::uint64_t target = now_.load() + ms;
  for (;;) {
    if (!PumpNow()) break;
    const DWORD wait = MillisecondsToNextTimer();
    // A timer due exactly at the target still fires.
    if (wait == INFINITE || now_.load() + wait > target) break;
    now_ += wait;
  }
  // A handler may itself have moved the clock past the target; it is never set back.
  if (now_.load() < target) now_ = target;
  PumpNow();
}

void HeadlessBackend::WaitForWork(DWORD timeoutMs) {
  // Clears the flag as it reads it, so a wake that came before the wait is not lost and the caller
  // looks at its queue again.
  if (wakePending_.exchange(false)) return;
  if (!steps_.empty()) {
    // Taken off the queue before it runs, because a step may queue others or enter a modal loop
    // that comes back here.
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    idleRun_ = 0;
    step();
    return;
  }
  if (timeoutMs == INFINITE) {
    Stall("a modal loop waits with no test step left and no timer armed");
    return;
  }
  // At the default limit of 600,000 ms, with 599,900 already run, a wait of 100 passes and one of
  // 200 stalls.
  if (idleRun_ + timeoutMs > idleTimeLimit_) {
    Stall("a modal loop ran the clock for " + std::to_string(idleTimeLimit_) +
          " ms with no test step left; nothing ends it");
    return;
  }
  idleRun_ += timeoutMs;
  now_ += timeoutMs;
}

void HeadlessBackend::Stall(const std::string& why) {
  idleRun_ = 0;
  if (stallHandler_) {
    stallHandler_(why);
  } else {
    std::fprintf(stderr, "HeadlessBackend stalled: %s\n", why.c_str());
    std::abort();
  }
  // Unwind: end every modal loop and any outer message loop.
  for (HWND hwnd : WindowTable::Instance().WindowsOfThisThread()) {
    // Looked up afresh each time, as destroying an earlier window may have removed this one.
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record != nullptr && record->inModalLoop) DestroyWindow(hwnd);
  }
  PostQuitMessage(-1);
}

int HeadlessBackend::RunMessageBox(const MessageBoxRequest& request) {
  // Recorded before it is answered, so a box that stalls is listed too.
  messageBoxes_.push_back(request);
  if (!messageBoxResponder_) {
    Stall("a message box came with no responder: " + request.caption + ": " + request.text);
    return IDOK;
  }
  // Copied: the responder may replace itself.
  MessageBoxResponder responder = messageBoxResponder_;
  return responder(request);
}

// The path is written only when the responder accepts.
bool HeadlessBackend::RunFileDialog(const FileDialogRequest& request, std::string* path) {
  fileDialogs_.push_back(request);
  if (!fileDialogResponder_) return false;
  FileDialogResponder responder = fileDialogResponder_;
  std::string chosen;
  if (!responder(request, &chosen)) return false;
  if (path != nullptr) *path = chosen;
  return true;
}

UINT HeadlessBackend::ChangesOf(HWND hwnd) const {
  auto it = changes_.find(hwnd);
  return it == changes_.end() ? 0 : it->second;
}

std::vector<ScreenInfo> HeadlessBackend::Screens() {
  if (screens_.empty()) return Backend::Screens();
  return screens_;
}
