/*
 * Plays the user's part: each call checks whether a user could do the action now, then posts a
 * message that carries it out later. FALSE means that the action was refused or could not be
 * posted; TRUE says only that it is queued, not that it has taken effect. Keys go to the focus or
 * active window, while the other calls name their window and first ask CanTakeInput.
 */
#include "platform/core/Input.h"

#include "platform/core/Focus.h"
#include "platform/core/Menu.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SysCommand.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"

namespace {

HWND KeyTarget() {
  HWND target = GetFocus();
  if (target == nullptr) target = GetActiveWindow();
  return target;
}

// Keys go to the focus even when it is a hidden control, but never to a
// window whose top-level window is disabled (a modal box is up).
bool TakesKeys(HWND target) { return target != nullptr && IsWindowEnabled(GetTopLevelWindow(target)); }

BOOL InjectKey(UINT message, UINT virtualKey) {
  const HWND target = KeyTarget();
  if (!TakesKeys(target)) return FALSE;
  // By the Win32 layout the low bits are a repeat count of 1; a key-up also sets bit 30, the key
  // was down before, and bit 31, it is being released.
  const LPARAM flags = message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001) : 1;
  return PostMessage(target, message, virtualKey, flags);
}

bool IsClass(HWND hwnd, const char* className) { return GetClassNameOf(hwnd) == className; }

}  // namespace

BOOL InjectKeyDown(UINT virtualKey) { return InjectKey(WM_KEYDOWN, virtualKey); }
BOOL InjectKeyUp(UINT virtualKey) { return InjectKey(WM_KEYUP, virtualKey); }

BOOL InjectKeyPress(UINT virtualKey) {
  // No key-up is posted for a key-down that was refused. Both are queued before either is handled,
  // so a focus change made by the key-down does not redirect the key-up.
  if (!InjectKeyDown(virtualKey)) return FALSE;
  return InjectKeyUp(virtualKey);
}

BOOL InjectButtonClick(HWND button) {
  if (!IsClass(button, WC_BUTTON) || !CanTakeInput(button)) return FALSE;
  return PostMessage(button, BM_CLICK, 0, 0);
}

BOOL InjectComboSelect(HWND combo, int index) {
  if (!IsClass(combo, WC_COMBOBOX) || !CanTakeInput(combo)) return FALSE;
  // The count is asked at once with SendMessage, so a bad index is refused here. With three
  // entries, 0 to 2 pass.
  if (index < 0 || index >= static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0))) return FALSE;
  return PostMessage(combo, WM_INJECT_SELECT, static_cast<WPARAM>(index), 0);
}

BOOL InjectListSelect(HWND list, int index) {
  if (!IsClass(list, WC_LISTBOX) || !CanTakeInput(list)) return FALSE;
  if (index < 0 || index >= static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0))) return FALSE;
  return PostMessage(list, WM_INJECT_SELECT, static_cast<WPARAM>(index), 0);
}

BOOL InjectTrackbarMove(HWND trackbar, int position) {
  if (!IsClass(trackbar, TRACKBAR_CLASS) || !CanTakeInput(trackbar)) return FALSE;
  return PostMessage(trackbar, WM_INJECT_TRACK, static_cast<WPARAM>(position), 0);
}

BOOL InjectUpDownClick(HWND upDown, int delta) {
  if (!IsClass(upDown, UPDOWN_CLASS) || !CanTakeInput(upDown)) return FALSE;
  return PostMessage(upDown, WM_INJECT_SPIN, static_cast<WPARAM>(delta), 0);
}

BOOL InjectEditTyping(HWND edit, const std::string& text) {
  if (!IsClass(edit, WC_EDIT) || !CanTakeInput(edit)) return FALSE;
  // Checked here so that the caller learns of the refusal; the edit's own check comes too late for
  // the return value.
  if ((GetWindowLong(edit, GWL_STYLE) & ES_READONLY) != 0) return FALSE;
  return PostMessageWithText(edit, WM_INJECT_TYPE, 0, text);
}

BOOL InjectFocus(HWND hwnd) {
  if (!CanTakeInput(hwnd)) return FALSE;
  return PostMessage(hwnd, WM_INJECT_FOCUS, 0, 0);
}

BOOL InjectMenuCommand(HWND hwnd, UINT id) {
  if (!CanTakeInput(hwnd)) return FALSE;
  const HMENU menu = GetMenu(hwnd);
  // A window without a menu and a disabled item are both refused, as a user could not choose them.
  if (menu == nullptr || !IsMenuCommandEnabled(menu, id)) return FALSE;
  return PostMessage(hwnd, WM_INJECT_MENUCOMMAND, id, 0);
}

BOOL InjectSysCommand(HWND hwnd, UINT command) {
  if (!CanTakeInput(hwnd)) return FALSE;
  // A grey item of the system menu (Maximize while maximised...) does nothing.
  const HMENU systemMenu = GetSystemMenu(hwnd, FALSE);
  if (systemMenu != nullptr) {
    // The low four bits of a system command are not part of its identity in Win32, so 0xF012 is
    // looked up as 0xF010. A command missing from the menu gives -1 and is let through. The
    // command is posted with all its bits.
    const UINT state = GetMenuState(systemMenu, command & 0xFFF0, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0) return FALSE;
  }
  return PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
}

// Goes through the system menu check as well, so a greyed Close item blocks it.
BOOL InjectClose(HWND hwnd) { return InjectSysCommand(hwnd, SC_CLOSE); }

BOOL InjectUserResize(HWND hwnd, int width, int height) {
  if (!CanTakeInput(hwnd)) return FALSE;
  // Only a window with a sizing frame has borders that a user could drag.
  if ((GetWindowLong(hwnd, GWL_STYLE) & WS_THICKFRAME) == 0) return FALSE;
  return PostMessage(hwnd, WM_INJECT_RESIZE, static_cast<WPARAM>(width), static_cast<LPARAM>(height));
}

BOOL InjectMinimize(HWND hwnd) { return InjectSysCommand(hwnd, SC_MINIMIZE); }
BOOL InjectMaximize(HWND hwnd) { return InjectSysCommand(hwnd, SC_MAXIMIZE); }
BOOL InjectRestore(HWND hwnd) { return InjectSysCommand(hwnd, SC_RESTORE); }
