/*
 * Keeps one thread's timers in an unsorted list with one entry per window and id. Arming stamps an
 * entry with its due time and a running order number; the caller then asks FirstReady for a timer
 * to deliver and reports it through Delivered, which sets the next due time. FirstReady itself
 * changes nothing, so without that report the same timer would be picked again.
 */
#include "platform/core/TimerTable.h"

#include <algorithm>

DWORD TimerTable::ClampPeriod(UINT elapse) {
  if (elapse < USER_TIMER_MINIMUM) return USER_TIMER_MINIMUM;
  if (elapse > USER_TIMER_MAXIMUM) return USER_TIMER_MAXIMUM;
  return elapse;
}

void TimerTable::Arm(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, std::uint64_t now) {
  const DWORD period = ClampPeriod(elapse);
  // A fresh order number is taken even when an existing timer is replaced, so a re-armed timer
  // goes behind others with the same due time.
  WindowTimer timer{hwnd, id, period, now + period, nextOrder_++, proc};
  auto same = std::find_if(timers_.begin(), timers_.end(),
                           [&](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
  if (same != timers_.end()) {
    *same = timer;
  } else {
    timers_.push_back(timer);
  }
}

bool TimerTable::Kill(HWND hwnd, UINT_PTR id) {
  auto same = std::find_if(timers_.begin(), timers_.end(),
                           [&](const WindowTimer& t) { return t.hwnd == hwnd && t.id == id; });
  if (same == timers_.end()) return false;
  timers_.erase(same);
  return true;
}

void TimerTable::KillAll(HWND hwnd) {
  std::erase_if(timers_, [&](const WindowTimer& t) { return t.hwnd == hwnd; });
}

void TimerTable::Clear() { timers_.clear(); }

const WindowTimer* TimerTable::FirstReady(std::uint64_t now, std::uint64_t latency,
                                          const std::function<bool(HWND)>& accept) const {
  const WindowTimer* best = nullptr;
  for (const WindowTimer& timer : timers_) {
    // With due 1100 and latency 5 the timer is skipped at 1104 and ready at 1105.
    if (timer.due + latency > now || !accept(timer.hwnd)) continue;
    if (best == nullptr || timer.due < best->due || (timer.due == best->due && timer.order < best->order)) {
      best = &timer;
    }
  }
  // Points into timers_, so it holds only until the next call that adds or removes a timer; null
  // when none is ready.
  return best;
}

void TimerTable::Delivered(HWND hwnd, UINT_PTR id, std::uint64_t now) {
  for (WindowTimer& timer : timers_) {
    if (timer.hwnd == hwnd && timer.id == id) {
      timer.due = now + timer.period;
      return;
    }
  }
}

// Empty when no accepted timer exists; the time may already have passed.
std::optional<std::uint64_t> TimerTable::NextReadyTime(std::uint64_t latency,
                                                       const std::function<bool(HWND)>& accept) const {
  std::optional<std::uint64_t> first;
  for (const WindowTimer& timer : timers_) {
    if (!accept(timer.hwnd)) continue;
    const std::uint64_t ready = timer.due + latency;
    if (!first || ready < *first) first = ready;
  }
  return first;
}
