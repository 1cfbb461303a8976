// The system tick counter and its 64-bit extension.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/core/WinTypes.h"

// Milliseconds from the backend's tick source, 32 bits, wrapping after about
// 49.7 days. Compare ticks only through unsigned differences: (now - then).
DWORD GetTickCount();

// A 64-bit millisecond count that never wraps, built from the differences of
// successive 32-bit ticks. Timer due times live in this count, so the wrap of
// the tick counter never disturbs them: a timer armed at tick 0xFFFFFFF0 for
// 32 ms is due at count c + 32 whatever the 32-bit tick reads then (0x10).
// Reads must come less than 2^32 ms apart, which any running loop ensures.
class MonotonicClock {
 public:
  std::uint64_t Now();
  // Starts over from the next tick read (a new tick source was installed).
  void Reset();

 private:
  std::mutex mutex_;
  bool started_ = false;
  DWORD lastTick_ = 0;
  std::uint64_t count_ = 0;
};

// The process-wide monotonic count used by the timers.
MonotonicClock& CoreClock();
