/*
 * Works out where windows lie and converts between window, client and screen coordinates. The
 * stored state is a record's rectangle and insets; client sizes and origins are computed from them
 * on request. SetWindowPos builds the target rectangle and hands it to PlaceWindow, which stores
 * it with fresh insets and then sends WM_SIZE and WM_MOVE. Those messages run window procedures
 * that may destroy the window, so a record must be looked up again after them.
 */
#include "platform/core/WindowGeometry.h"

#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

// Adds client origins up the parents until a top-level window, whose rectangle is already on the
// screen. A top-level window at (100, 100) with insets of 3 left and 22 top, holding a borderless
// child at (10, 10), gives (113, 132) for the child.
POINT ClientOriginOnScreen(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return POINT{};
  POINT origin{record->rect.left + record->insets.left, record->rect.top + record->insets.top};
  if (!IsTopLevel(*record)) {
    const POINT parent = ClientOriginOnScreen(record->parent);
    origin.x += parent.x;
    origin.y += parent.y;
  }
  return origin;
}

POINT ClientOriginInParent(const WindowRecord& record) {
  return POINT{record.rect.left + record.insets.left, record.rect.top + record.insets.top};
}

// Left and top stay; a rectangle that is too small grows right and down. The query sends
// WM_GETMINMAXINFO, so the caller's record pointer may be stale afterwards.
RECT HeldToMinimum(HWND hwnd, RECT rect) {
  const MINMAXINFO limits = QueryMinMaxInfo(hwnd);
  rect.right = rect.left + std::max<LONG>(rect.Width(), limits.ptMinTrackSize.x);
  rect.bottom = rect.top + std::max<LONG>(rect.Height(), limits.ptMinTrackSize.y);
  return rect;
}

}  // namespace

RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu) {
  RECT insets;
  const int frame = FrameThickness(style, exStyle);
  int edge = frame;
  if ((exStyle & WS_EX_CLIENTEDGE) != 0) edge += GetSystemMetrics(SM_CXEDGE);
  if ((exStyle & WS_EX_STATICEDGE) != 0) edge += GetSystemMetrics(SM_CXBORDER);
  insets.left = insets.right = insets.top = insets.bottom = edge;
  // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared: a plain border
  // must not gain a caption's height.
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += GetSystemMetrics(SM_CYCAPTION);
  if (hasMenu) insets.top += GetSystemMetrics(SM_CYMENU);
  return insets;
}

// DS_MODALFRAME counts only without WS_CHILD, because a control's low style bits belong to its
// class: the same 0x80 is ES_AUTOHSCROLL on an edit.
int FrameThickness(DWORD style, DWORD exStyle) {
  // One frame: a sizing frame, else a dialog frame (a caption without a
  // sizing frame, WS_EX_DLGMODALFRAME, or DS_MODALFRAME on a dialog window),
  // else a plain border line.
  const bool modalFrame =
      (exStyle & WS_EX_DLGMODALFRAME) != 0 || ((style & WS_CHILD) == 0 && (style & DS_MODALFRAME) != 0);
  if ((style & WS_THICKFRAME) != 0) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_CAPTION) == WS_CAPTION || modalFrame) return GetSystemMetrics(SM_CXDLGFRAME);
  if ((style & WS_BORDER) != 0) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

bool IsTopLevel(const WindowRecord& record) { return (record.style & WS_CHILD) == 0 || record.parent == nullptr; }

SIZE ClientSize(const WindowRecord& record) {
  if (record.showState == ShowState::Minimized) return SIZE{0, 0};
  const LONG cx = record.rect.Width() - record.insets.left - record.insets.right;
  const LONG cy = record.rect.Height() - record.insets.top - record.insets.bottom;
  // Insets can exceed a small window: width 5 with 3 on each side gives -1, held to 0.
  return SIZE{std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)};
}

UINT SizeTypeOf(const WindowRecord& record) {
  switch (record.showState) {
    case ShowState::Minimized: return SIZE_MINIMIZED;
    case ShowState::Maximized: return SIZE_MAXIMIZED;
    case ShowState::Normal: break;
  }
  return SIZE_RESTORED;
}

MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
  MINMAXINFO info;
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return info;
  const SIZE screen = CurrentBackend().ScreenSize();
  const int frame = FrameThickness(record->style, record->exStyle);
  // A maximised window hangs its frame over the screen edges: on an 800 by 600 screen with a frame
  // of 4 it is 808 by 608 at (-4, -4).
  info.ptMaxSize = POINT{screen.cx + 2 * frame, screen.cy + 2 * frame};
  info.ptMaxPosition = POINT{-frame, -frame};
  info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = info.ptMaxSize;
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

void PlaceWindow(HWND hwnd, const RECT& rect, UINT sizeType) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return;
  const RECT oldRect = record->rect;
  const RECT oldInsets = record->insets;
  const SIZE oldClient = ClientSize(*record);
  const POINT oldOrigin = ClientOriginInParent(*record);
  record->rect = rect;
  record->insets = NonClientInsets(record->style, record->exStyle, record->menu != nullptr);
  // A minimised or maximised placement must leave the restored rectangle alone for the later
  // restore.
  if (record->showState == ShowState::Normal) record->normalRect = rect;
  const SIZE client = ClientSize(*record);
  const POINT origin = ClientOriginInParent(*record);
  // The client size is compared too, since a new menu bar shrinks it inside an unchanged
  // rectangle. rect may be the record's own rectangle, as SetMenu passes it, so it is not read
  // once messages go out.
  const bool sized = oldRect.Width() != rect.Width() || oldRect.Height() != rect.Height() ||
                     oldClient.cx != client.cx || oldClient.cy != client.cy;
  const bool moved = oldOrigin.x != origin.x || oldOrigin.y != origin.y;
  // New insets move the client area inside an unchanged rectangle.
  if (!(oldRect == rect) || !(oldInsets == record->insets)) NotifyChanged(hwnd, WindowChangeRect);
  if (sized) {
    MarkForPaint(hwnd, true);
    SendMessage(hwnd, WM_SIZE, sizeType, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
  }
  // The WM_SIZE handler may have destroyed the window; only the handle and local copies are used
  // from here.
  if (moved && IsWindow(hwnd)) {
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  RECT rect = record->rect;
  if ((flags & SWP_NOMOVE) == 0) {
    rect = RECT{x, y, x + rect.Width(), y + rect.Height()};
  }
  if ((flags & SWP_NOSIZE) == 0) {
    // The size counts from the new left and top, so this follows the move: x 10 with cx 50 gives
    // right 60.
    rect.right = rect.left + std::max(cx, 0);
    rect.bottom = rect.top + std::max(cy, 0);
  }
  if (record->className == WC_COMBOBOX) rect.bottom = rect.top + ComboBoxLineHeight;
  const bool topLevel = IsTopLevel(*record);
  if (topLevel && (flags & SWP_NOSIZE) == 0) rect = HeldToMinimum(hwnd, rect);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(hwnd, SW_HIDE);
  // The minimum size query and the hiding may both run window procedures, hence the second lookup.
  record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  PlaceWindow(hwnd, rect, SizeTypeOf(*record));
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
  return IsWindow(hwnd);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = record->rect;
  if (!IsTopLevel(*record)) {
    // The rectangle is relative to the parent's client area, so the parent's origin is added and
    // the window's own insets are not.
    const POINT parent = ClientOriginOnScreen(record->parent);
    rect->left += parent.x;
    rect->right += parent.x;
    rect->top += parent.y;
    rect->bottom += parent.y;
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || rect == nullptr) return FALSE;
  const SIZE client = ClientSize(*record);
  *rect = RECT{0, 0, client.cx, client.cy};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  // Checked here because ClientOriginOnScreen answers (0, 0) for an unknown window, which would
  // pass for a real origin.
  if (!IsWindow(hwnd) || point == nullptr) return FALSE;
  const POINT origin = ClientOriginOnScreen(hwnd);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  if (!IsWindow(hwnd) || point == nullptr) return FALSE;
  const POINT origin = ClientOriginOnScreen(hwnd);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT fromOrigin{0, 0};
  POINT toOrigin{0, 0};
  if (from != nullptr && !ClientToScreen(from, &fromOrigin)) return 0;
  if (to != nullptr && !ClientToScreen(to, &toOrigin)) return 0;
  // With client origins at (113, 132) and (50, 40) the offset is (63, 92), so point (5, 5) becomes
  // (68, 97). A zero result can mean equal origins as well as a bad handle.
  const LONG dx = fromOrigin.x - toOrigin.x;
  const LONG dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL GetWindowRectInParent(HWND hwnd, RECT* rect) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = record->rect;
  return TRUE;
}

// The reverse of ClientSize: a captioned 200 by 100 client at (0, 0) with a frame of 3 gets left
// -3 and right 203, and its top also rises by the caption height.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (rect == nullptr) return FALSE;
  const RECT insets = NonClientInsets(style, exStyle, menu != FALSE);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}
