/*
 * Looks at key presses before they are dispatched and turns them into focus moves or WM_COMMAND
 * messages to the dialog. Tab goes through GetNextDlgTabItem; Enter asks the dialog for its
 * default button with DM_GETDEFID; Escape needs no lookup. A key that returns FALSE goes on to the
 * control as usual.
 */
#include "platform/core/DialogKeyboard.h"

#include <vector>

#include "platform/core/Focus.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"

namespace {

bool IsTabStop(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_TABSTOP) != 0 && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

// The dialog's own control that holds `hwnd` (itself or an ancestor).
HWND ControlOf(HWND dialog, HWND hwnd) {
  while (hwnd != nullptr && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
  // nullptr when `hwnd` is null, the dialog itself or outside the dialog.
  return hwnd;
}

bool IsPushButton(HWND hwnd) {
  if (GetClassNameOf(hwnd) != WC_BUTTON) return false;
  const DWORD type = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

bool WantsReturn(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return GetClassNameOf(hwnd) == WC_EDIT && (style & ES_MULTILINE) != 0 && (style & ES_WANTRETURN) != 0;
}

// Looks like a click on the button. If the dialog has no such control, lParam is 0 and the command
// still goes out.
void SendCommand(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND from, BOOL previous) {
  const int count = GetChildCount(dialog);
  if (count == 0) return nullptr;
  const HWND control = ControlOf(dialog, from);
  int start = -1;
  for (int i = 0; i < count; ++i) {
    if (GetChildAt(dialog, i) == control) start = i;
  }
  // With no starting control, begin one step outside the list: forward then tries index 0 first,
  // backward the last.
  if (start < 0) start = previous ? 0 : count - 1;
  for (int step = 1; step <= count; ++step) {
    // Adding count * 2 keeps the left side of % from going negative: count 3, start 0, step 1 back
    // gives 5 % 3 = 2. The last step returns to the start, so a lone tab stop finds itself.
    const int index = previous ? (start - step + count * 2) % count : (start + step) % count;
    const HWND candidate = GetChildAt(dialog, index);
    if (IsTabStop(candidate)) return candidate;
  }
  return nullptr;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  switch (msg->wParam) {
    case VK_TAB: {
      // The high bit of the key state means down, which makes the value negative.
      const bool back = GetKeyState(VK_SHIFT) < 0;
      const HWND next = GetNextDlgTabItem(dialog, GetFocus(), back ? TRUE : FALSE);
      if (next != nullptr) {
        SetFocus(next);
        if (GetClassNameOf(next) == WC_EDIT) SendMessage(next, EM_SETSEL, 0, -1);
      }
      // Tab is used up even when there is nowhere to go.
      return TRUE;
    }
    case VK_RETURN: {
      const HWND focus = GetFocus();
      if (WantsReturn(focus)) return FALSE;
      if (IsPushButton(focus) && IsChild(dialog, focus)) {
        SendCommand(dialog, GetDlgCtrlID(focus));
        return TRUE;
      }
      const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
      // The high word tells a found button from none: 0x534B0001 sends id 1, 0 sends IDOK.
      SendCommand(dialog, HIWORD(def) != 0 ? LOWORD(def) : IDOK);
      return TRUE;
    }
    case VK_ESCAPE:
      SendCommand(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
