/*
 * Takes ticks from the current backend and adds up their differences in 64 bits.
 */
#include "platform/core/TickCount.h"

#include "platform/core/Backend.h"

DWORD GetTickCount() { return CurrentBackend().TickCount(); }

std::uint64_t MonotonicClock::Now() {
  const DWORD tick = GetTickCount();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!started_) {
    started_ = true;
    count_ = tick;
  } else {
    count_ += static_cast<DWORD>(tick - lastTick_);
  }
  lastTick_ = tick;
  return count_;
}

void MonotonicClock::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The next Now sets the count to the tick it reads, so the count may fall.
  started_ = false;
}

MonotonicClock& CoreClock() {
  static MonotonicClock clock;
  return clock;
}
