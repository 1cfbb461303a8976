// Window geometry and show state: rectangles, placement, minimise/maximise.
//
// A window's rectangle is kept in its parent's client coordinates (children)
// or in screen coordinates (top-level windows). Its client rectangle is the
// window rectangle less the non-client insets its style asks for (see
// SystemMetrics.h for the sizes); the insets are fixed when the window is
// placed, so a style change shows at the next placement, as with Win32.
#pragma once

#include "platform/core/WinStructs.h"

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr UINT WPF_SETMINPOSITION = 0x0001;

// Moves and/or sizes a window. Top-level windows are held to at least the
// minimum tracking size they give in WM_GETMINMAXINFO. Sends WM_SIZE (new
// client size) when the size changes and WM_MOVE when the position does.
// insertAfter is accepted and ignored: the z-order stays the creation order.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

// Screen coordinates.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// Client coordinates: left and top are 0. A minimised window's is empty.
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Converts points from one window's client coordinates to another's (nullptr:
// the screen). Returns the offset added, packed as MAKELPARAM(dx, dy).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The window rectangle in its parent's client coordinates (children) or on
// the screen (top-level windows): where a backend places its widget.
BOOL GetWindowRectInParent(HWND hwnd, RECT* rect);
// The client rectangle a window rectangle of this style would have, inverted:
// grows rect from client to window size.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// Shows, hides, minimises, maximises or restores; returns whether the window
// was visible before. Minimised and maximised apply to top-level windows;
// the restored rectangle is kept meanwhile (see GetWindowPlacement).
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);

// showCmd: SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, or SW_HIDE for
// a hidden window in its normal state. rcNormalPosition: the restored
// rectangle (screen coordinates for top-level windows), also while minimised
// or maximised. length must be 44 for SetWindowPlacement.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
