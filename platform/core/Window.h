// Windows: creation and destruction, the window tree, text, styles, enabled
// and visible state, menus. Win32 names and meanings; every call on a handle
// that is not (or no longer) a window fails harmlessly (FALSE, 0, nullptr).
#pragma once

#include <string>

#include "platform/core/WinStructs.h"

class CWnd;

// GetWindowLong / SetWindowLong indexes.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_ID = -12;
constexpr int GWLP_USERDATA = -21;

// Registers a window class by name (built-in: "#32770" dialogs, "Edit",
// "Static", "Button", "ComboBox", "msctls_trackbar32", "msctls_updown32").
// Registering a known name again replaces its procedure.
void RegisterWindowClass(const std::string& className, WNDPROC proc);
WNDPROC FindWindowClass(const std::string& className);

// Creates a window. x, y, cx, cy: the window rectangle, in the parent's client
// coordinates for a child (WS_CHILD), in screen coordinates otherwise. id: the
// control id of a child. object: the C++ object that will handle the window's
// messages from WM_CREATE on (nullptr: the class procedure alone).
// Sends WM_GETMINMAXINFO (top-level windows), WM_CREATE (-1 refuses the
// window), WM_SIZE and WM_MOVE; shows the window when WS_VISIBLE is given.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, UINT id, CWnd* object = nullptr, void* createParams = nullptr);
// Destroys the window and its children (children first, each gets
// WM_DESTROY), kills its timers, destroys its menus, unbinds its object.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

HWND GetParent(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
// The top-level window a window belongs to (itself when top-level).
HWND GetTopLevelWindow(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
// The children in z-order (creation order).
int GetChildCount(HWND hwnd);
HWND GetChildAt(HWND hwnd, int index);
int GetClassName(HWND hwnd, char* buffer, int size);
std::string GetClassNameOf(HWND hwnd);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);

LONG_PTR GetWindowLong(HWND hwnd, int index);
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
// Style changes keep the window rectangle; the client rectangle follows at
// the next placement (SetWindowPos, MoveWindow) unless flags ask for
// SWP_FRAMECHANGED at once.
BOOL ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags = 0);
BOOL ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags = 0);

// Returns the previous disabled state (nonzero: it was disabled).
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
// The window's own WS_VISIBLE and that of every ancestor.
BOOL IsWindowVisible(HWND hwnd);
// Visible and enabled, with every ancestor: a user could reach it.
BOOL CanTakeInput(HWND hwnd);

// The window's menu bar. SetMenu hands the menu to the window: it is
// destroyed with the window. The client area shrinks by SM_CYMENU.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
// The system menu of a WS_SYSMENU window, made on first use; revert: drop
// the current one and make a fresh one (returns nullptr then, as Win32).
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL DrawMenuBar(HWND hwnd);
