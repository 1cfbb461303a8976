// The backend used when none is installed: a steady clock, a real wait, no
// drawing. Message boxes are written to stderr and answered IDOK; file dialogs
// are cancelled. Enough for tools that run the core without a display.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/core/Backend.h"

class DefaultBackend : public Backend {
 public:
  DWORD TickCount() override;
  void WaitForWork(DWORD timeoutMs) override;
  void Wake() override;
  SIZE ScreenSize() override;
  int RunMessageBox(const MessageBoxRequest& request) override;
  bool RunFileDialog(const FileDialogRequest& request, std::string* path) override;

 private:
  std::mutex mutex_;
  std::condition_variable wakeup_;
  bool woken_ = false;
};
