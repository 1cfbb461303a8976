/*
 * Takes messages from the calling thread's queue, window flags and timers, and delivers them to
 * window procedures. PeekMessage tries the sources in a fixed order, and GetMessage repeats it
 * with a wait in between. The pumps pass what they take to PreTranslateThroughParents first, and
 * to TranslateMessage and DispatchMessage only if nobody consumed it. The key table, timers and
 * last text live in the thread state, so these calls act on the thread that makes them; posting to
 * a window goes to the queue of its owner instead.
 */
#include "platform/core/MessageLoop.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Backend.h"
#include "platform/core/CWnd.h"
#include "platform/core/Paint.h"
#include "platform/core/ThreadState.h"
#include "platform/core/TickCount.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowTable.h"

namespace {

bool InRange(UINT message, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

bool ForWindow(HWND filter, HWND target) {
  if (filter == nullptr) return true;
  // The handle value -1 selects only messages posted without a window.
  if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
  return target == filter || IsChild(filter, target);
}

BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::shared_ptr<const std::string> payload) {
  std::shared_ptr<MessageQueue> queue;
  if (hwnd == nullptr) {
    queue = ThisThread().queue;
  } else {
    const auto owner = WindowTable::Instance().OwnerThread(hwnd);
    if (!owner) return FALSE;
    // The shared pointer keeps the queue alive during the post, even if its thread lets go of it
    // meanwhile.
    queue = QueueOfThread(*owner);
    if (!queue) return FALSE;
  }
  QueuedMessage queued;
  queued.msg = MSG{hwnd, message, wParam, lParam, GetTickCount()};
  queued.payload = std::move(payload);
  queue->Post(std::move(queued));
  // Waking comes after queuing, so the thread finds the message when it looks again.
  CurrentBackend().Wake();
  return TRUE;
}

void TrackKeyState(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_SYSKEYDOWN &&
      msg.message != WM_SYSKEYUP) {
    return;
  }
  BYTE& key = ThisThread().keys[msg.wParam & 0xFF];
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    // Bit 0x80 means down and bit 0x01 is the toggle. From 0x00 a press gives 0x81, auto-repeat
    // leaves 0x81, release gives 0x01, and the next press and release give 0x80 and 0x00.
    if ((key & 0x80) == 0) key ^= 0x01;  // each fresh press toggles
    key |= 0x80;
  } else {
    key &= static_cast<BYTE>(~0x80);
  }
}

bool TakePosted(MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  ThreadState& state = ThisThread();
  QueuedMessage taken;
  const bool found = state.queue->Take(
      [&](const MSG& m) {
        // Messages of destroyed windows are discarded whatever the filter says, and even when the
        // caller only peeks.
        if (m.hwnd != nullptr && !IsWindow(m.hwnd)) return MessageQueue::Verdict::Drop;
        if (ForWindow(hwnd, m.hwnd) && InRange(m.message, min, max)) return MessageQueue::Verdict::Take;
        return MessageQueue::Verdict::Skip;
      },
      remove, &taken);
  if (!found) return false;
  *msg = taken.msg;
  if (taken.payload) {
    if (remove) state.payload = taken.payload;
    // The queue (or, once removed, the thread state) keeps the text alive.
    msg->lParam = reinterpret_cast<LPARAM>((remove ? state.payload : taken.payload)->c_str());
  }
  // Only removal counts as a key event; tracking a mere peek as well would apply the message
  // before the program has taken it.
  if (remove) TrackKeyState(*msg);
  return true;
}

// Finds the first visible window of this thread that is marked and passes the filter. The mark is
// left alone even for PM_REMOVE: BeginPaint or ValidateRect clears it, and until then the same
// window is found again.
bool TakePaint(MSG* msg, HWND hwnd) {
  for (HWND window : WindowTable::Instance().WindowsOfThisThread()) {
    WindowRecord* record = FindWindowRecord(window);
    if (record == nullptr || !record->needsPaint || record->destroying) continue;
    if (!IsWindowVisible(window) || !ForWindow(hwnd, window)) continue;
    *msg = MSG{window, WM_PAINT, 0, 0, GetTickCount()};
    return true;
  }
  return false;
}

bool TakeTimer(MSG* msg, HWND hwnd, bool remove) {
  ThreadState& state = ThisThread();
  if (state.timers.Count() == 0) return false;
  const std::uint64_t now = CoreClock().Now();
  const std::uint64_t latency = CurrentBackend().TimerDeliveryLatency();
  const WindowTimer* timer =
      state.timers.FirstReady(now, latency, [&](HWND h) { return IsWindow(h) && ForWindow(hwnd, h); });
  if (timer == nullptr) return false;
  *msg = MSG{timer->hwnd, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->proc), GetTickCount()};
  // A peek without removal leaves the timer due, so the tick can still be taken later.
  if (remove) state.timers.Delivered(timer->hwnd, timer->id, now);
  return true;
}

LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  if (record->object != nullptr) return RouteToObject(record->object, message, wParam, lParam);
  return record->classProc(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto owner = WindowTable::Instance().OwnerThread(hwnd);
  // There is no sending across threads: for a window of another thread the result is 0 and its
  // procedure is not run.
  if (!owner || *owner != std::this_thread::get_id()) return 0;
  return CallWindowProcedure(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(hwnd, message, wParam, lParam, nullptr);
}

BOOL PostMessageWithText(HWND hwnd, UINT message, WPARAM wParam, std::string text) {
  return Post(hwnd, message, wParam, 0, std::make_shared<const std::string>(std::move(text)));
}

void PostQuitMessage(int exitCode) {
  ThisThread().queue->PostQuit(exitCode);
  CurrentBackend().Wake();
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
  if (msg == nullptr) return FALSE;
  const bool removing = (remove & PM_REMOVE) != 0;
  if (TakePosted(msg, hwnd, min, max, removing)) return TRUE;
  int exitCode = 0;
  // The queue holds the quit back while any posted message remains, including one that this call's
  // filter passed over.
  if (ThisThread().queue->TakeQuit(removing, &exitCode)) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, GetTickCount()};
    return TRUE;
  }
  if (InRange(WM_PAINT, min, max) && TakePaint(msg, hwnd)) return TRUE;
  if (InRange(WM_TIMER, min, max) && TakeTimer(msg, hwnd, removing)) return TRUE;
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max) {
  while (!PeekMessage(msg, hwnd, min, max, PM_REMOVE)) WaitMessage();
  return msg->message != WM_QUIT ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  const UINT key = static_cast<UINT>(msg->wParam);
  const bool shift = (ThisThread().keys[VK_SHIFT] & 0x80) != 0;
  UINT ch = 0;
  if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE) {
    ch = key;
  } else if (key >= '0' && key <= '9') {
    ch = key;
  } else if (key >= 'A' && key <= 'Z') {
    // Letters arrive as upper-case key codes: 'A' (65) without shift becomes 65 - 65 + 97 = 97,
    // 'a'.
    ch = shift ? key : key - 'A' + 'a';
  }
  if (ch == 0) return FALSE;
  // WM_CHAR goes to the end of the queue, so messages already posted are handled before the
  // character.
  return PostMessage(msg->hwnd, WM_CHAR, ch, msg->lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  // A timer with its own procedure bypasses the window procedure; lParam carries the function
  // pointer that TakeTimer put there.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), GetTickCount());
    return 0;
  }
  if (msg->hwnd == nullptr) return 0;
  WindowRecord* record = FindWindowRecord(msg->hwnd);
  // BeginPaint increments this counter, so an unchanged value after the send shows that the
  // handler did not call it.
  const unsigned paints = record != nullptr ? record->paints : 0;
  const LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A WM_PAINT handler that never called BeginPaint still leaves the window
  // painted, or the loop would hand out WM_PAINT for ever.
  if (msg->message == WM_PAINT) {
    // The handler may have destroyed the window, so the earlier record pointer must not be used
    // here.
    record = FindWindowRecord(msg->hwnd);
    if (record != nullptr && record->paints == paints) ValidateRect(msg->hwnd, nullptr);
  }
  return result;
}

BOOL WaitMessage() {
  CurrentBackend().WaitForWork(MillisecondsToNextTimer());
  return TRUE;
}

DWORD MillisecondsToNextTimer() {
  ThreadState& state = ThisThread();
  if (state.timers.Count() == 0) return INFINITE;
  const std::uint64_t latency = CurrentBackend().TimerDeliveryLatency();
  const auto ready = state.timers.NextReadyTime(latency, [](HWND h) { return IsWindow(h) != FALSE; });
  if (!ready) return INFINITE;
  const std::uint64_t now = CoreClock().Now();
  if (*ready <= now) return 0;
  // INFINITE is reserved for having no timer, so a very long wait is capped one below it. A timer
  // ready at 1250 with the clock at 1200 gives 50.
  return static_cast<DWORD>(std::min<std::uint64_t>(*ready - now, INFINITE - 1));
}

BOOL PreTranslateThroughParents(MSG* msg) {
  if (msg == nullptr) return FALSE;
  for (HWND hwnd = msg->hwnd; hwnd != nullptr;) {
    const bool child = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0;
    // The next window is fetched before the object is asked, because PreTranslateMessage may
    // destroy this one. Without WS_CHILD the walk ends here, so the owner of a top-level window is
    // not asked.
    const HWND next = child ? GetParent(hwnd) : nullptr;
    if (CWnd* object = CWnd::FromHandlePermanent(hwnd)) {
      if (object->PreTranslateMessage(msg)) return TRUE;
    }
    hwnd = next;
  }
  return FALSE;
}

namespace {

void RunOne(MSG* msg) {
  if (!PreTranslateThroughParents(msg)) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
}

}  // namespace

bool PumpMessage() {
  MSG msg;
  if (!GetMessage(&msg, nullptr, 0, 0)) return false;
  RunOne(&msg);
  return true;
}

PumpResult PumpWaitingMessagesUpTo(std::size_t maxMessages) {
  MSG msg;
  for (std::size_t count = 0; count < maxMessages; ++count) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return PumpResult::Drained;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return PumpResult::Quit;
    }
    RunOne(&msg);
  }
  // Reaching the limit gives Busy without checking whether more is waiting: three ready messages
  // give Busy with a limit of 3 and Drained with a limit of 4.
  return PumpResult::Busy;
}

bool PumpWaitingMessages() { return PumpWaitingMessagesUpTo(SIZE_MAX) != PumpResult::Quit; }
