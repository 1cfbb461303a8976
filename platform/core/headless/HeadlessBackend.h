// The backend for tests: no display, a virtual clock, scripted answers.
//
// Constructing one installs it (and clears the thread's queue, timers and
// focus); destroying it destroys every window the thread still has and puts
// the previous backend back, so each test starts clean.
//
// Time moves only when the test says so:
//   backend.Advance(250);   // runs what is queued, then fires every timer due
//                           // within 250 ms in due order, setting the clock to
//                           // each due tick before dispatching it; ends at +250
// The clock starts just below 2^32 (StartTick), so every test crosses the
// wrap of the 32-bit tick counter within its first seconds.
//
// Modal loops (DoModal, a message box's nested work): when a loop has nothing
// to do, the backend runs the next queued test step (QueueStep); with no step
// left it lets the clock run to the next timer, at most IdleTimeLimit ms in a
// row; with no step and no timer it stalls: the stall handler is called (by
// default it prints and aborts), then every modal loop is unwound, so a test
// never hangs. Messages that never stop coming at one moment stall too.
//
// Message boxes and file dialogs are answered by responders the test sets;
// a responder sees the request and may call Advance (timers keep firing while
// the box is up). Without a responder a box stalls (then answers IDOK) and a
// file dialog is cancelled.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

class HeadlessBackend : public Backend {
 public:
  static constexpr DWORD StartTick = 0xFFFFF000u;  // 4096 ms before the wrap

  explicit HeadlessBackend(DWORD startTick = StartTick);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // ---- Backend ----
  DWORD TickCount() override;
  void WaitForWork(DWORD timeoutMs) override;
  void Wake() override;
  DWORD TimerDeliveryLatency() override { return timerLatency_; }
  SIZE ScreenSize() override { return screen_; }
  // The screens set by SetScreens; one of ScreenSize until then.
  std::vector<ScreenInfo> Screens() override;
  void WindowCreated(HWND) override { ++created_; }
  void WindowDestroyed(HWND) override { ++destroyed_; }
  void WindowChanged(HWND hwnd, UINT changes) override { changes_[hwnd] |= changes; }
  int RunMessageBox(const MessageBoxRequest& request) override;
  bool RunFileDialog(const FileDialogRequest& request, std::string* path) override;
  // Nothing is drawn headless; a watcher set by SetBusyDrawWatcher is told.
  void ProcessEventsExceptInput() override {
    if (busyDrawWatcher_) busyDrawWatcher_();
  }

  // ---- time ----
  // Runs everything queued, then fires the timers due within ms (see above).
  void Advance(DWORD ms);
  // Runs everything queued and everything due now; the clock stays.
  void RunPending() { Advance(0); }
  // Time passes while the program is busy in a call: nothing runs.
  void MoveClock(DWORD ms) { now_ += ms; }
  // The virtual clock in ms, not wrapped (TickCount is its low 32 bits).
  std::uint64_t Now() const { return now_.load(); }
  // Every WM_TIMER is delivered this many ms after its due tick.
  void SetTimerLatency(DWORD ms) { timerLatency_ = ms; }
  void SetScreenSize(SIZE size) { screen_ = size; }
  // The desktop's screens as a test wants them (a second monitor plugged in,
  // one taken away); an empty list goes back to one screen of ScreenSize.
  void SetScreens(std::vector<ScreenInfo> screens) { screens_ = std::move(screens); }
  // Called whenever a busy wait would draw the windows (KeepPaintingWhileBusy):
  // how a benchmark sees how long the window went without a repaint.
  void SetBusyDrawWatcher(std::function<void()> watcher) { busyDrawWatcher_ = std::move(watcher); }

  // ---- modal boxes ----
  using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
  using FileDialogResponder = std::function<bool(const FileDialogRequest&, std::string* path)>;
  void SetMessageBoxResponder(MessageBoxResponder responder) { messageBoxResponder_ = std::move(responder); }
  void SetFileDialogResponder(FileDialogResponder responder) { fileDialogResponder_ = std::move(responder); }
  // Every box and dialog asked for, in order.
  const std::vector<MessageBoxRequest>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }

  // ---- idle script for modal loops ----
  void QueueStep(std::function<void()> step) { steps_.push_back(std::move(step)); }
  std::size_t PendingSteps() const { return steps_.size(); }
  void SetIdleTimeLimit(DWORD ms) { idleTimeLimit_ = ms; }
  // More messages than this at one moment means something posts or
  // invalidates for ever: a stall rather than a hang (default 1,000,000).
  void SetMessagesPerMomentLimit(std::size_t limit) { messagesPerMoment_ = limit; }
  using StallHandler = std::function<void(const std::string& why)>;
  void SetStallHandler(StallHandler handler) { stallHandler_ = std::move(handler); }

  // ---- what the model told the backend ----
  unsigned WakeCount() const { return wakeCount_.load(); }
  int WindowsCreated() const { return created_; }
  int WindowsDestroyed() const { return destroyed_; }
  // The WindowChange bits reported for a window since the last ClearChanges.
  UINT ChangesOf(HWND hwnd) const;
  void ClearChanges() { changes_.clear(); }

 private:
  void Stall(const std::string& why);
  // Runs what is ready now; false after WM_QUIT or a stall.
  bool PumpNow();
  static void ResetThread();

  Backend* previous_ = nullptr;
  std::atomic<std::uint64_t> now_;
  std::atomic<bool> wakePending_{false};
  std::atomic<unsigned> wakeCount_{0};
  DWORD timerLatency_ = 0;
  SIZE screen_{1280, 1024};
  std::vector<ScreenInfo> screens_;
  MessageBoxResponder messageBoxResponder_;
  FileDialogResponder fileDialogResponder_;
  std::vector<MessageBoxRequest> messageBoxes_;
  std::vector<FileDialogRequest> fileDialogs_;
  std::deque<std::function<void()>> steps_;
  DWORD idleTimeLimit_ = 10 * 60 * 1000;
  std::uint64_t idleRun_ = 0;
  std::size_t messagesPerMoment_ = 1000000;
  StallHandler stallHandler_;
  std::function<void()> busyDrawWatcher_;
  int created_ = 0;
  int destroyed_ = 0;
  std::map<HWND, UINT> changes_;
};
