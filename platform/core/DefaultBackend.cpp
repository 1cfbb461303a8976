/*
 * Lets one thread sleep until there is work and another wake it. Both sides share `woken_` under
 * `mutex_`: Wake sets it, WaitForWork consumes it.
 */
#include "platform/core/DefaultBackend.h"

#include <chrono>
#include <cstdio>

#include "platform/core/SteadyTicks.h"
#include "platform/core/WinMessages.h"

DWORD DefaultBackend::TickCount() { return SteadyTickCount(); }

void DefaultBackend::WaitForWork(DWORD timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (timeoutMs == INFINITE) {
    // The flag is tested before sleeping, so a Wake that came early ends the wait at once. Several
    // wakes before one wait count as one.
    wakeup_.wait(lock, [this] { return woken_; });
  } else {
    wakeup_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return woken_; });
  }
  woken_ = false;
}

void DefaultBackend::Wake() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
  }
  wakeup_.notify_all();
}

SIZE DefaultBackend::ScreenSize() { return SIZE{1280, 1024}; }

int DefaultBackend::RunMessageBox(const MessageBoxRequest& request) {
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  return IDOK;
}

bool DefaultBackend::RunFileDialog(const FileDialogRequest&, std::string*) { return false; }
