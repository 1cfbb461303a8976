// CWnd: a C++ object bound to one window. Messages for a window with an
// object go to its virtual WindowProc, which runs the class's dispatch table
// (DispatchTable.h) and, for what the table leaves, the default processing.
//
// Handle-only objects: CWnd::FromHandle gives a CWnd for any window; for a
// window without an object of its own it is a plain wrapper kept for the
// life of the process (handles are never reused), so a pointer to it never
// dangles: once the window is gone, calls through it fail harmlessly.
#pragma once

#include <string>

#include "platform/core/DispatchTable.h"
#include "platform/core/WinStructs.h"

class CFont;
class CMenu;

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The object of a window: its own, else a handle-only wrapper; nullptr for
  // a handle that is not a window.
  static CWnd* FromHandle(HWND hwnd);
  // The window's own object only (no wrapper).
  static CWnd* FromHandlePermanent(HWND hwnd);

  // ---- life ----
  virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, void* createParams = nullptr);
  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* createParams = nullptr);
  virtual BOOL DestroyWindow();
  // Binds this object to an existing window that has none.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd) { return Attach(hwnd); }
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // ---- message handling ----
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Asked by the message loop before a message is translated and dispatched,
  // for the message's window and each of its parents; TRUE consumes it.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // The window class's own processing of a message.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default processing of the message being handled now.
  LRESULT Default();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // ---- tree and text ----
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, char* buffer, int size) const;
  void SetWindowText(LPCSTR text);
  int GetWindowText(char* buffer, int size) const;
  std::string GetWindowText() const;
  int GetWindowTextLength() const;

  // ---- state ----
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  // ---- geometry ----
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
  void GetWindowRect(RECT* rect) const;
  void GetClientRect(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void ClientToScreen(RECT* rect) const;
  void ScreenToClient(POINT* point) const;
  void ScreenToClient(RECT* rect) const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  void CenterWindow(CWnd* alternateOwner = nullptr);

  // ---- painting ----
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  void UpdateWindow();

  // ---- focus, timers, font, icon, menus ----
  CWnd* SetFocus();
  static CWnd* GetFocus();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);
  void SetFont(CFont* font, BOOL redraw = TRUE);
  void SetFont(HFONT font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL bigIcon);
  HICON GetIcon(BOOL bigIcon) const;
  BOOL SetMenu(CMenu* menu);
  CMenu* GetMenu() const;
  CMenu* GetSystemMenu(BOOL revert) const;
  void DrawMenuBar();
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = 0);

  // ---- default handlers: each runs the default processing ----
  void OnPaint();
  void OnClose();
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind);
  void OnHScroll(UINT code, UINT pos, CWnd* bar);
  void OnVScroll(UINT code, UINT pos, CWnd* bar);
  HICON OnQueryDragIcon();
  void OnMenuSelect(UINT item, UINT flags, HMENU menu);
  BOOL OnEraseBkgnd(HDC dc);
  void OnDrawItem(int id, DRAWITEMSTRUCT* item);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnSetFocus(HWND oldFocus);
  void OnKillFocus(HWND newFocus);

 protected:
  // The class's dispatch table; a class with handlers overrides it and chains
  // to its base class's table (see DispatchTable.h).
  virtual const DispatchTable* GetDispatchTable() const;
  // Called after the window is gone and this object is detached from it.
  virtual void PostNcDestroy() {}

 private:
  friend void DetachDestroyedObject(CWnd* object);
  friend class HandleWrappers;
  bool handleOnly_ = false;  // a FromHandle wrapper: never destroys its window
};

// Runs a window object's WindowProc for one message, with Default() bound to
// that message (kept on a per-thread stack, so the object may even be
// deleted by its handler).
LRESULT RouteToObject(CWnd* object, UINT message, WPARAM wParam, LPARAM lParam);
// Unbinds an object from its window when the window is destroyed.
void DetachDestroyedObject(CWnd* object);
