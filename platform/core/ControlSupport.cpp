/*
 * Shared helpers for the control procedures: they report events to the parent, run a paint cycle,
 * copy text out and take the focus. Painting asks the parent to draw the item or to supply a
 * background brush.
 */
#include "platform/core/ControlSupport.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Focus.h"
#include "platform/core/Gdi.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Paint.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowTable.h"

void NotifyParent(HWND control, UINT code) {
  const HWND parent = GetParent(control);
  if (parent == nullptr) return;
  const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
  // The id goes in the low word and the code in the high word: id 5 with code 1 gives 0x00010005.
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)), reinterpret_cast<LPARAM>(control));
}

void PaintControl(HWND control, bool ownerDrawn, UINT ownerDrawType) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  if (dc == nullptr) return;
  const HWND parent = GetParent(control);
  if (ownerDrawn) {
    DRAWITEMSTRUCT item;
    item.CtlType = ownerDrawType;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    item.hwndItem = control;
    item.hDC = dc;
    GetClientRect(control, &item.rcItem);
    if (parent != nullptr) SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  } else {
    const std::string className = GetClassNameOf(control);
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    UINT message = WM_CTLCOLORSTATIC;
    // A read-only or disabled edit keeps the static message, so it is coloured like a label.
    if (className == WC_EDIT && (style & ES_READONLY) == 0 && IsWindowEnabled(control)) message = WM_CTLCOLOREDIT;
    if (className == WC_COMBOBOX) message = WM_CTLCOLOREDIT;
    if (className == WC_BUTTON) message = WM_CTLCOLORBTN;
    // A control without a parent is asked for its own brush.
    HWND answerer = parent != nullptr ? parent : control;
    const LRESULT brush =
        SendMessage(answerer, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    if (brush != 0) FillRect(dc, &paint.rcPaint, reinterpret_cast<HBRUSH>(brush));
  }
  EndPaint(control, &paint);
}

int CopyTextOut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // One byte is kept for the terminator: "Hello" into 4 bytes copies "Hel" and returns 3.
  const int length = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

void FocusOnUserAction(HWND control) {
  if (GetFocus() != control) SetFocus(control);
}
