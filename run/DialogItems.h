// Short calls on one control of a dialog, by control id. Each is harmless
// when the dialog has no such control (the call then goes to no window).
#pragma once

#include "platform/core/CWnd.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"

inline HWND ItemOf(const CWnd& dialog, int id) {
  return ::GetDlgItem(dialog.m_hWnd, id);
}

inline LRESULT SendItem(const CWnd& dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessage(ItemOf(dialog, id), message, wParam, lParam);
}

inline void ShowItem(const CWnd& dialog, int id, bool show) {
  ::ShowWindow(ItemOf(dialog, id), show ? SW_SHOW : SW_HIDE);
}

inline void EnableItem(const CWnd& dialog, int id, bool enable) {
  ::EnableWindow(ItemOf(dialog, id), enable ? TRUE : FALSE);
}

inline void SetItemText(const CWnd& dialog, int id, const char* text) {
  ::SetWindowText(ItemOf(dialog, id), text);
}
