// The default processing of plain windows and dialogs.
#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/Focus.h"
#include "platform/core/Gdi.h"
#include "platform/core/Input.h"
#include "platform/core/Menu.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Paint.h"
#include "platform/core/SysCommand.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

// High word of a DM_GETDEFID answer that names a default button. It keeps a button found with id 0
// apart from a plain 0, which means none.
constexpr UINT DC_HASDEFID = 0x534B;

// Swaps the handle and returns the old one, so the caller still holds it. A `which` other than
// ICON_BIG selects the small slot, and WM_GETICON reads by the same test.
LRESULT SetIcon(WindowRecord& record, WPARAM which, HICON icon) {
  HICON& slot = which == ICON_BIG ? record.bigIcon : record.smallIcon;
  const HICON previous = slot;
  slot = icon;
  NotifyChanged(record.handle, WindowChangeIcon);
  return reinterpret_cast<LRESULT>(previous);
}

// Text fields are black on the window colour; everything else (statics,
// read-only edits, buttons, dialogs) black on the dialog face.
LRESULT DefaultColors(HDC dc, UINT message) {
  const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void SystemCommand(HWND hwnd, UINT command) {
  // The low four bits of a system command are not part of its id: 0xF063 & 0xFFF0 = 0xF060, which
  // is SC_CLOSE.
  switch (command & 0xFFF0) {
    // Sent as a message, not a direct DestroyWindow, so that a window with its own WM_CLOSE
    // handling can ask or refuse.
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;  // Move and Size are the backend's own interaction
  }
}

void MenuCommand(HWND hwnd, UINT id) {
  const HMENU menu = GetMenu(hwnd);
  // A choice is dropped when the window can't take input or the item is disabled, as a user could
  // not have made it.
  if (!CanTakeInput(hwnd) || menu == nullptr || !IsMenuCommandEnabled(menu, id)) return;
  SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(menu));
  // 0xFFFF with a null menu reports the menu as closed, so a handler showing help for the selected
  // item can clear it before the command runs.
  SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  // The handlers of the two messages above may have destroyed the window.
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

void UserResize(HWND hwnd, int width, int height) {
  // Only a size a user could drag to is accepted: the window takes input, is neither minimized nor
  // maximized, and has a sizing frame.
  if (!CanTakeInput(hwnd) || IsIconic(hwnd) || IsZoomed(hwnd)) return;
  if ((GetWindowLong(hwnd, GWL_STYLE) & WS_THICKFRAME) == 0) return;
  SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// A handle without a record answers 0 to every message. The cases that can run other code, such as
// WM_CLOSE, go on with the handle and don't touch `record` afterwards.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  switch (message) {
    case WM_SETTEXT:
      // A null pointer clears the text.
      record->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      NotifyChanged(hwnd, WindowChangeText);
      return TRUE;
    case WM_GETTEXT:
      return CopyTextOut(record->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      // Counts bytes without the terminator, so a WM_GETTEXT buffer needs one more.
      return static_cast<LRESULT>(record->text.size());
    case WM_SETFONT:
      record->font = reinterpret_cast<HFONT>(wParam);
      NotifyChanged(hwnd, WindowChangeFont);
      // The low word of lParam is the sender's redraw flag. CreateItem in the dialog builder
      // passes 0, as its dialog is still hidden.
      if (LOWORD(lParam) != 0) MarkForPaint(hwnd, true);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(record->font);
    case WM_SETICON:
      return SetIcon(*record, wParam, reinterpret_cast<HICON>(lParam));
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? record->bigIcon : record->smallIcon);
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      SystemCommand(hwnd, static_cast<UINT>(wParam));
      return 0;
    case WM_PAINT: {
      // The empty pair draws nothing but, as in Win32, marks the area as painted; without it the
      // paint request would stay pending.
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return DefaultColors(reinterpret_cast<HDC>(wParam), message);
    case WM_INJECT_FOCUS:
      if (CanTakeInput(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_INJECT_MENUCOMMAND:
      MenuCommand(hwnd, static_cast<UINT>(wParam));
      return 0;
    case WM_INJECT_RESIZE:
      UserResize(hwnd, static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    default:
      return 0;
  }
}

// Handles what a dialog does differently and leaves the rest to DefWindowProc. Colours are
// answered directly, so they need no window record.
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // TRUE lets CreateDialogFromTemplate put the focus on the first tab stop.
      return TRUE;
    case WM_CLOSE:
      // Closing a dialog is cancelling it.
      SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return DefaultColors(reinterpret_cast<HDC>(wParam), message);
    case DM_GETDEFID:
      for (int i = 0; i < GetChildCount(hwnd); ++i) {
        const HWND child = GetChildAt(hwnd, i);
        const DWORD style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
        // Button types are values, not single flags, so the type bits are masked out and compared
        // whole. The first match in child order wins; for id 1 the answer is 0x534B0001.
        if (GetClassNameOf(child) == WC_BUTTON && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
          return MAKELPARAM(static_cast<WORD>(GetDlgCtrlID(child)), static_cast<WORD>(DC_HASDEFID));
        }
      }
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
