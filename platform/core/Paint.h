// Painting: the update (invalid) flag, WM_PAINT and paint device contexts.
//
// A window marked invalid gets WM_PAINT from the loop once no posted message
// waits (before any WM_TIMER). BeginPaint hands out a recording device context
// (Gdi.h) and sends WM_ERASEBKGND first when the background is to be erased;
// EndPaint keeps the record as the window's last paint.
#pragma once

#include "platform/core/WinStructs.h"

// Marks the window for painting (the whole client area; rect is accepted and
// not kept). A parent without WS_CLIPCHILDREN takes its children along, as
// its repaint covers them.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// Sends WM_PAINT at once when the window is marked and visible.
BOOL UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Asks a control's parent for the control's colours, as the control does
// before it draws: sends the WM_CTLCOLOR* message of its kind with a device
// context and returns the brush; bkColor / textColor get what the handler
// set. A backend calls this to draw a control the way the program wants.
struct ControlColors {
  HBRUSH brush = nullptr;
  COLORREF bkColor = 0;
  COLORREF textColor = 0;
  UINT message = 0;  // the WM_CTLCOLOR* message sent
};
ControlColors QueryControlColors(HWND control);
