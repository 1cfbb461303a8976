// What the core keeps per UI thread: its message queue, its window timers,
// the focus and active window, the key state, and the modal-loop depth.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/MessageQueue.h"
#include "platform/core/TimerTable.h"

struct ThreadState {
  ThreadState();
  ~ThreadState();

  std::shared_ptr<MessageQueue> queue;
  TimerTable timers;
  HWND focus = nullptr;
  HWND active = nullptr;
  std::array<BYTE, 256> keys{};   // bit 0x80: down, bit 0x01: toggled
  // Text of the injected message taken last (lParam points into it).
  std::shared_ptr<const std::string> payload;
};

// The calling thread's state (made on first use).
ThreadState& ThisThread();
// The queue of another UI thread, or nullptr when it has none (any longer).
std::shared_ptr<MessageQueue> QueueOfThread(std::thread::id thread);
