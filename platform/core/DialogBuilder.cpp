/*
 * Turns a dialog template into a live but hidden window. The frame comes first, then menu and
 * font, then the controls, which need the font, and last WM_INITDIALOG, which may expect all of
 * them. Messages sent on the way can run handlers that destroy the dialog, so the handle is tested
 * again before it is used or returned.
 */
#include "platform/core/DialogBuilder.h"

#include "platform/core/CWnd.h"
#include "platform/core/DialogUnits.h"
#include "platform/core/Focus.h"
#include "platform/core/Gdi.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Resources.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowTable.h"

namespace {

// Position and size are converted separately, so equal sizes in units stay equal in pixels
// wherever they stand. With x = 1 and cx = 1 both round from 1.5 to 2, giving left 2 and right 4.
RECT PixelsOf(int x, int y, int cx, int cy) {
  const int left = DialogUnitsToPixelsX(x);
  const int top = DialogUnitsToPixelsY(y);
  return RECT{left, top, left + DialogUnitsToPixelsX(cx), top + DialogUnitsToPixelsY(cy)};
}

HFONT MakeDialogFont(const DialogTemplate& dialog) {
  // Without a face or a positive size there is no font to set, and the WM_SETFONT steps are
  // skipped.
  if (dialog.fontName.empty() || dialog.pointSize <= 0) return nullptr;
  FontRecord font;
  font.face = dialog.fontName;
  font.pointSizeTenths = dialog.pointSize * 10;
  return CreateFontFromRecord(font);
}

bool CreateItem(HWND hwnd, const DialogItemTemplate& item, HFONT font) {
  const RECT place = PixelsOf(item.x, item.y, item.cx, item.cy);
  // A control must live inside the dialog, whatever its template style says.
  const DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
  const HWND control = CreateWindowEx(item.exStyle, item.className.c_str(), item.text.c_str(), style, place.left,
                                      place.top, place.Width(), place.Height(), hwnd, static_cast<UINT>(item.id));
  if (control == nullptr) return false;
  if (font != nullptr) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  if (item.imageId == 0) return true;
  if (item.className == WC_STATIC && (style & SS_TYPEMASK) == SS_ICON) {
    SendMessage(control, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(item.imageId)), 0);
    // An icon static takes the icon's size.
    RECT insets{};
    // Adjusting an empty rectangle leaves just the frame: a border of 1 pixel on each side gives
    // -1..1, so 2 is added to the icon's width.
    AdjustWindowRectEx(&insets, style, FALSE, item.exStyle);
    SetWindowPos(control, nullptr, 0, 0, GetSystemMetrics(SM_CXICON) + insets.Width(),
                 GetSystemMetrics(SM_CYICON) + insets.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (item.className == WC_BUTTON) {
    SendMessage(control, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(LoadBitmap(item.imageId)));
  }
  return true;
}

// Tests the control's own WS_VISIBLE bit, since the dialog around it is still hidden while it is
// being built.
HWND FirstTabStop(HWND hwnd) {
  for (int i = 0; i < GetChildCount(hwnd); ++i) {
    const HWND child = GetChildAt(hwnd, i);
    if ((GetWindowLong(child, GWL_STYLE) & WS_TABSTOP) != 0 && IsWindowEnabled(child) &&
        (GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) != 0) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

HWND CreateDialogFromTemplate(const DialogTemplate& dialog, HWND owner, CWnd* object, LPARAM initParam) {
  const bool child = (dialog.style & WS_CHILD) != 0;
  // A child window can't carry a menu. The same flag goes into the size calculation, so the menu
  // bar doesn't eat into the client area.
  const bool withMenu = dialog.menuId != 0 && !child;
  RECT window = PixelsOf(dialog.x, dialog.y, dialog.cx, dialog.cy);
  AdjustWindowRectEx(&window, dialog.style, withMenu ? TRUE : FALSE, dialog.exStyle);
  // WS_VISIBLE is held back so that a half-built dialog never appears.
  const HWND hwnd = CreateWindowEx(dialog.exStyle, WC_DIALOG, dialog.caption.c_str(), dialog.style & ~WS_VISIBLE,
                                   window.left, window.top, window.Width(), window.Height(), owner, 0, object);
  if (hwnd == nullptr) return nullptr;
  if (withMenu) SetMenu(hwnd, LoadMenu(dialog.menuId));

  const HFONT font = MakeDialogFont(dialog);
  if (font != nullptr) {
    if (WindowRecord* record = FindWindowRecord(hwnd)) record->ownedFont = font;
    SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  for (const DialogItemTemplate& item : dialog.items) {
    if (!IsWindow(hwnd)) return nullptr;
    if (!CreateItem(hwnd, item, font)) {
      // One failed control fails the whole dialog; destroying it takes the controls already made
      // with it.
      DestroyWindow(hwnd);
      return nullptr;
    }
  }

  // Taken before WM_INITDIALOG, to tell below whether the handler moved or resized the dialog.
  RECT before;
  GetWindowRect(hwnd, &before);
  const LRESULT focusDefault =
      SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(hwnd)), initParam);
  if (!IsWindow(hwnd)) return nullptr;
  if (focusDefault) {
    // Looked up again, as the handler may have hidden or disabled the control passed to it.
    if (const HWND first = FirstTabStop(hwnd)) SetFocus(first);
  }
  RECT after;
  GetWindowRect(hwnd, &after);
  // DS_ABSALIGN means the template's position is a screen position and is kept. A dialog without a
  // CWnd object also stays where it is.
  if (!child && before == after && (dialog.style & DS_ABSALIGN) == 0) {
    if (CWnd* wnd = CWnd::FromHandle(hwnd)) wnd->CenterWindow();
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}
