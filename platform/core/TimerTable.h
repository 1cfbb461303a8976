// The window timers of one UI thread, with the rules the run engine relies on:
//
// - A timer fires again and again at its period until it is killed.
// - Arming an id that is already armed on the same window replaces that timer
//   and restarts its period.
// - A period below 10 ms (USER_TIMER_MINIMUM) is raised to 10 ms; one above
//   2^31 - 1 ms (USER_TIMER_MAXIMUM, about 24.8 days) is lowered to it, so a
//   "negative" delay read as unsigned never fires in practice.
// - Due times are counts of the 64-bit monotonic clock (TickCount.h), so the
//   wrap of the 32-bit tick counter never disturbs them.
// - A tick is delivered (as WM_TIMER) only when no posted message waits; the
//   next due time is the delivery time plus the period. Example: period 100,
//   armed at 1000, due 1100; delivered late at 1115, next due 1215.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/WinStructs.h"

constexpr UINT USER_TIMER_MINIMUM = 10;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

struct WindowTimer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  DWORD period = 0;
  std::uint64_t due = 0;
  std::uint64_t order = 0;   // arming order: breaks ties between equal due times
  TIMERPROC proc = nullptr;
};

class TimerTable {
 public:
  static DWORD ClampPeriod(UINT elapse);

  void Arm(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, std::uint64_t now);
  bool Kill(HWND hwnd, UINT_PTR id);
  void KillAll(HWND hwnd);
  void Clear();

  // The timer due first among those ready at now (due + latency <= now) that
  // the filter accepts; ties go to the one armed first.
  const WindowTimer* FirstReady(std::uint64_t now, std::uint64_t latency,
                                const std::function<bool(HWND)>& accept) const;
  // Restarts the period of a delivered timer: next due = delivery time + period.
  void Delivered(HWND hwnd, UINT_PTR id, std::uint64_t now);
  // The earliest due time (plus latency) of any timer the filter accepts.
  std::optional<std::uint64_t> NextReadyTime(std::uint64_t latency, const std::function<bool(HWND)>& accept) const;
  std::size_t Count() const { return timers_.size(); }

 private:
  std::vector<WindowTimer> timers_;
  std::uint64_t nextOrder_ = 0;
};
