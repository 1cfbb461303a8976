/*
 * Ties timers to the calling thread: SetTimer and KillTimer both work on that thread's own table.
 */
#include "platform/core/Timers.h"

#include <thread>

#include "platform/core/ThreadState.h"
#include "platform/core/TickCount.h"
#include "platform/core/WindowTable.h"

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  const auto owner = WindowTable::Instance().OwnerThread(hwnd);
  if (!owner || *owner != std::this_thread::get_id() || id == 0) return 0;
  WindowRecord* record = FindWindowRecord(hwnd);
  // DestroyWindow drops the timers once, before WM_NCDESTROY; one armed after that would outlive
  // its window.
  if (record == nullptr || record->destroying) return 0;
  ThisThread().timers.Arm(hwnd, id, elapse, proc, CoreClock().Now());
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) { return ThisThread().timers.Kill(hwnd, id) ? TRUE : FALSE; }
