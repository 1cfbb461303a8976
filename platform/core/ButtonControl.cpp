// "Button": push buttons, check boxes and owner-drawn (bitmap) buttons. A
// click tells the parent with BN_CLICKED.
#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

constexpr UINT ODT_BUTTON = 4;

// Carries out a click in a fixed order: focus first, then the check mark, then the parent. A
// window that can't take input gets none of the three.
void Click(HWND hwnd) {
  if (!CanTakeInput(hwnd)) return;
  FocusOnUserAction(hwnd);
  // Looked up after the focus call, so no record pointer is held across it; a window gone by then
  // ends the click here.
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return;
  if ((record->style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
    // BM_SETCHECK stores whatever it is given, and anything but BST_CHECKED turns into BST_CHECKED
    // here.
    record->control.button.check = record->control.button.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    NotifyChanged(hwnd, WindowChangeControlState);
  }
  // Sent last, so a BN_CLICKED handler that asks for BM_GETCHECK reads the new state, and the
  // record is not touched after the handler has run.
  NotifyParent(hwnd, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  ButtonState& button = record->control.button;
  switch (message) {
    case BM_CLICK:
      Click(hwnd);
      return 0;
    case BM_SETIMAGE: {
      // Stays 0 for an image type other than bitmap or icon, which stores nothing.
      LRESULT previous = 0;
      if (wParam == IMAGE_BITMAP) {
        previous = reinterpret_cast<LRESULT>(button.bitmap);
        // Bitmap and icon have separate slots: setting one leaves the other. The old handle goes
        // back to the caller and is not deleted here.
        button.bitmap = reinterpret_cast<HBITMAP>(lParam);
      } else if (wParam == IMAGE_ICON) {
        previous = reinterpret_cast<LRESULT>(button.icon);
        button.icon = reinterpret_cast<HICON>(lParam);
      }
      NotifyChanged(hwnd, WindowChangeControlState);
      return previous;
    }
    case BM_GETIMAGE:
      if (wParam == IMAGE_BITMAP) return reinterpret_cast<LRESULT>(button.bitmap);
      if (wParam == IMAGE_ICON) return reinterpret_cast<LRESULT>(button.icon);
      return 0;
    case BM_SETCHECK:
      button.check = static_cast<UINT>(wParam);
      NotifyChanged(hwnd, WindowChangeControlState);
      return 0;
    case BM_GETCHECK:
      return button.check;
    case WM_SETFOCUS:
      if ((record->style & BS_NOTIFY) != 0) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if ((record->style & BS_NOTIFY) != 0) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      // The button type is a number under BS_TYPEMASK, not a single flag, so it is compared whole.
      PaintControl(hwnd, (record->style & BS_TYPEMASK) == BS_OWNERDRAW, ODT_BUTTON);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
