// "Static": a text, an icon (SS_ICON) or an owner-drawn pane (SS_OWNERDRAW).
#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {
constexpr UINT ODT_STATIC = 5;
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  // Without a record there is no state to work on, so every message is answered with 0 and does
  // not reach DefWindowProc.
  if (record == nullptr) return 0;
  switch (message) {
    case STM_SETICON: {
      const HICON previous = record->control.label.icon;
      // The new icon is stored before the notification, so the state already holds it by then. The
      // previous handle is returned, not destroyed.
      record->control.label.icon = reinterpret_cast<HICON>(wParam);
      NotifyChanged(hwnd, WindowChangeControlState);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(record->control.label.icon);
    case WM_PAINT:
      // The static's type is a number within the masked bits, not a single flag, so it is compared
      // whole.
      PaintControl(hwnd, (record->style & SS_TYPEMASK) == SS_OWNERDRAW, ODT_STATIC);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
