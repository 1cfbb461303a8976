// The table from window handles to window records. Handles are numbers that
// are never reused, so a handle kept after its window is gone finds nothing.
// Records are created and destroyed on the window's own thread; other threads
// may only ask which thread owns a window (for PostMessage).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/WindowRecord.h"

class WindowTable {
 public:
  static WindowTable& Instance();

  // Makes a record with a fresh handle, owned by the calling thread.
  WindowRecord* Create();
  void Erase(HWND handle);
  WindowRecord* Find(HWND handle);
  std::optional<std::thread::id> OwnerThread(HWND handle);
  // Every live window of the calling thread, in creation order.
  std::vector<HWND> WindowsOfThisThread();

 private:
  std::mutex mutex_;
  std::uintptr_t nextHandle_ = 0x10;
  std::map<std::uintptr_t, std::unique_ptr<WindowRecord>> records_;
};

// The record of a live window, or nullptr.
WindowRecord* FindWindowRecord(HWND handle);
