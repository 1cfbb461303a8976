/*
 * Moves the keyboard focus and the active window, both kept in the thread's state, and answers key
 * queries from the key table there. A focus change stores the new state first and then sends the
 * messages, whose handlers may move the focus again or destroy windows. Stored handles are
 * therefore tested with IsWindow before they are used or returned.
 */
#include "platform/core/Focus.h"

#include "platform/core/Backend.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/ThreadState.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"

namespace {
// A window that never takes the keyboard (a prompter's output on another
// screen): the focus stays where it was, so every key still reaches the
// operator's window.
bool RefusesKeyboard(HWND hwnd) {
  return (GetWindowLong(GetTopLevelWindow(hwnd), GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
}
}  // namespace

HWND SetFocus(HWND hwnd) {
  ThreadState& state = ThisThread();
  const HWND old = state.focus;
  if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
  if (hwnd != nullptr && RefusesKeyboard(hwnd)) return nullptr;
  if (hwnd == old) return old;
  // Stored before any message goes out, so that a handler calling GetFocus sees the new window.
  // Removing the focus with nullptr leaves the active window as it was.
  state.focus = hwnd;
  if (hwnd != nullptr) state.active = GetTopLevelWindow(hwnd);
  if (IsWindow(old)) {
    NotifyChanged(old, WindowChangeFocus);
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  }
  // A WM_KILLFOCUS handler may have moved the focus elsewhere already.
  if (hwnd != nullptr && state.focus == hwnd && IsWindow(hwnd)) {
    NotifyChanged(hwnd, WindowChangeFocus);
    SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() {
  ThreadState& state = ThisThread();
  if (!IsWindow(state.focus)) state.focus = nullptr;
  return state.focus;
}

HWND GetActiveWindow() {
  ThreadState& state = ThisThread();
  if (!IsWindow(state.active)) state.active = nullptr;
  return state.active;
}

HWND SetActiveWindow(HWND hwnd) {
  ThreadState& state = ThisThread();
  const HWND old = GetActiveWindow();
  if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
  // A refusal changes nothing and reports the window that stays active, whereas SetFocus answers
  // nullptr.
  if (hwnd != nullptr && RefusesKeyboard(hwnd)) return old;
  state.active = hwnd != nullptr ? GetTopLevelWindow(hwnd) : nullptr;
  return old;
}

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const BYTE key = ThisThread().keys[static_cast<std::size_t>(virtualKey)];
  SHORT result = 0;
  // The cast makes the result negative while the key is down; a key byte of 0x81 gives 0x8001,
  // down and toggled.
  if ((key & 0x80) != 0) result = static_cast<SHORT>(0x8000);
  if ((key & 0x01) != 0) result = static_cast<SHORT>(result | 1);
  return result;
}
