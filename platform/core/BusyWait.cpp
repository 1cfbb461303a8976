#include "platform/core/BusyWait.h"

#include "platform/core/Backend.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/WinMessages.h"

namespace {

thread_local int busyDepth = 0;
thread_local int paintOnlyDepth = 0;  // scopes inside busyDepth that hold the timers back
thread_local bool pumping = false;

// Takes and runs one message of the kind; false when none is ready. A WM_QUIT
// met on the way is posted again for the loop that owns it.
bool RunOne(UINT kind) {
  MSG msg;
  if (!PeekMessage(&msg, nullptr, kind, kind, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  DispatchMessage(&msg);
  return true;
}

// A handler that keeps invalidating or re-arming a 0 ms timer would hold the
// wait here; it goes back to waiting after this many.
constexpr int kMostPerSlice = 64;

}  // namespace

BusyScope::BusyScope(BusyWork work) : paintOnly_(work == BusyWork::PaintOnly) {
  ++busyDepth;
  if (paintOnly_) ++paintOnlyDepth;
}

BusyScope::~BusyScope() {
  --busyDepth;
  if (paintOnly_) --paintOnlyDepth;
}

bool IsBusy() { return busyDepth > 0; }

bool RunningInsideABusyWait() { return pumping; }

void KeepPaintingWhileBusy() {
  if (busyDepth == 0 || pumping) return;
  pumping = true;
  CurrentBackend().ProcessEventsExceptInput();
  const bool timers = paintOnlyDepth == 0;
  for (int i = 0; i < kMostPerSlice && (RunOne(WM_PAINT) || (timers && RunOne(WM_TIMER))); ++i) {
  }
  pumping = false;
}
