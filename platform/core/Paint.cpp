/*
 * Tracks which windows need painting and hands out the device contexts they paint with.
 * InvalidateRect sets flags in the window record; the message loop or UpdateWindow turns them into
 * WM_PAINT, and BeginPaint or ValidateRect clears them. The paint counter in the record lets the
 * senders of WM_PAINT notice a handler that skipped BeginPaint.
 */
#include "platform/core/Paint.h"

#include "platform/core/Backend.h"
#include "platform/core/Gdi.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

void NotifyChanged(HWND hwnd, UINT changes) { CurrentBackend().WindowChanged(hwnd, changes); }

void MarkForPaint(HWND hwnd, bool erase) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return;
  record->needsPaint = true;
  // A wish to erase sticks until the window is painted or validated: invalidating with TRUE and
  // then FALSE still erases.
  record->needsErase = record->needsErase || erase;
  NotifyChanged(hwnd, WindowChangeInvalidated);
  if ((record->style & WS_CLIPCHILDREN) != 0) return;
  // Walking a copy keeps the iteration valid should a notification change the child list.
  const std::vector<HWND> children = record->children;
  for (HWND child : children) {
    if ((GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) != 0) MarkForPaint(child, erase);
  }
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL erase) {
  if (!IsWindow(hwnd)) return FALSE;
  MarkForPaint(hwnd, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  record->needsPaint = false;
  record->needsErase = false;
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  if (record->needsPaint && IsWindowVisible(hwnd)) {
    const unsigned paints = record->paints;
    SendMessage(hwnd, WM_PAINT, 0, 0);
    // A handler that did not paint still leaves the window painted.
    record = FindWindowRecord(hwnd);
    if (record != nullptr && record->paints == paints) ValidateRect(hwnd, nullptr);
  }
  return TRUE;
}

// Reports the whole client area or an empty rectangle, as no smaller region is kept. The marks
// stay set, so asking does not count as painting.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  if (rect != nullptr) {
    *rect = RECT{};
    if (record->needsPaint) GetClientRect(hwnd, rect);
  }
  return record->needsPaint ? TRUE : FALSE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return nullptr;
  const bool erase = record->needsErase;
  ++record->paints;
  // The flags are cleared before WM_ERASEBKGND is sent, so an invalidation made by that handler
  // survives and leads to another WM_PAINT.
  record->needsPaint = false;
  record->needsErase = false;
  HDC dc = CreateRecordingDC(hwnd, DCPurpose::Paint);
  BOOL erased = FALSE;
  if (erase) erased = static_cast<BOOL>(SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  if (paint != nullptr) {
    paint->hdc = dc;
    // TRUE tells the caller to erase the background itself: an erase was due and the WM_ERASEBKGND
    // handler returned 0.
    paint->fErase = erase && !erased ? TRUE : FALSE;
    GetClientRect(hwnd, &paint->rcPaint);
  }
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr || paint->hdc == nullptr) return FALSE;
  ReleaseRecordingDC(paint->hdc);
  return TRUE;
}

namespace {

UINT ColorMessageOf(HWND control) {
  const std::string className = GetClassNameOf(control);
  const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
  if (className == WC_EDIT) {
    // A read-only or disabled edit is drawn like a static text.
    if ((style & ES_READONLY) != 0 || !IsWindowEnabled(control)) return WM_CTLCOLORSTATIC;
    return WM_CTLCOLOREDIT;
  }
  if (className == WC_BUTTON) return WM_CTLCOLORBTN;
  if (className == WC_COMBOBOX) return WM_CTLCOLOREDIT;
  if (className == WC_DIALOG) return WM_CTLCOLORDLG;
  return WM_CTLCOLORSTATIC;
}

}  // namespace

ControlColors QueryControlColors(HWND control) {
  ControlColors colors;
  if (!IsWindow(control)) return colors;
  colors.message = ColorMessageOf(control);
  // A dialog answers for itself; a control's parent answers for it.
  HWND answerer = colors.message == WM_CTLCOLORDLG ? control : GetParent(control);
  // A control without a parent is asked itself.
  if (answerer == nullptr) answerer = control;
  HDC dc = CreateRecordingDC(control, DCPurpose::ControlColor);
  const LRESULT brush =
      SendMessage(answerer, colors.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  colors.brush = reinterpret_cast<HBRUSH>(brush);
  // The handler sets its colours on the device context, so they must be read after the send and
  // before the release.
  colors.bkColor = GetBkColor(dc);
  colors.textColor = GetTextColor(dc);
  ReleaseRecordingDC(dc);
  return colors;
}
