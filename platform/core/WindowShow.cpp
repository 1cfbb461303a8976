// Show state: visible or hidden; normal, minimised or maximised.
#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/Focus.h"
#include "platform/core/ThreadState.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowMenus.h"
#include "platform/core/WindowTable.h"

namespace {

// Where a minimised top-level window goes: off the screen, a caption's size.
constexpr RECT kMinimizedRect{-32000, -32000, -32000 + 160, -32000 + 28};

// Commands not listed, such as SW_SHOW, keep the present state, so a hidden maximised window comes
// back maximised. SW_RESTORE undoes one step: Maximized, then Minimized, restores to Maximized,
// and a second SW_RESTORE gives Normal.
ShowState TargetState(int command, const WindowRecord& record) {
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      return ShowState::Minimized;
    case SW_SHOWMAXIMIZED:
      return ShowState::Maximized;
    case SW_RESTORE:
      if (record.showState == ShowState::Minimized && record.restoreToMaximized) return ShowState::Maximized;
      return ShowState::Normal;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      return ShowState::Normal;
    default:
      return record.showState;
  }
}

// SW_HIDE would count as activating here, but ShowWindow returns before it asks.
bool Activates(int command) {
  return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
         command != SW_MINIMIZE;
}

// Keeps normalRect as the place to come back to: it is saved on leaving Normal and left alone
// between Minimized and Maximized. A window at 100,100 that is maximised, minimised and then made
// normal still returns to 100,100.
void ChangeShowState(HWND hwnd, ShowState target) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || record->showState == target) return;
  if (record->showState == ShowState::Normal) record->normalRect = record->rect;
  // Read before showState is overwritten. Any change other than Maximized to Minimized clears it,
  // so an old maximise cannot affect a later restore.
  record->restoreToMaximized = record->showState == ShowState::Maximized && target == ShowState::Minimized;
  record->showState = target;
  RECT rect = record->normalRect;
  if (target == ShowState::Minimized) {
    rect = kMinimizedRect;
  } else if (target == ShowState::Maximized) {
    const MINMAXINFO limits = QueryMinMaxInfo(hwnd);
    rect = RECT{limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxPosition.x + limits.ptMaxSize.x,
                limits.ptMaxPosition.y + limits.ptMaxSize.y};
  }
  // Looked up again because the window may have gone during QueryMinMaxInfo, which would leave the
  // old pointer dangling.
  record = FindWindowRecord(hwnd);
  if (record == nullptr) return;
  NotifyChanged(hwnd, WindowChangeShowState);
  RefreshSystemMenuState(hwnd);
  // Placed last, with showState already changed, so the size type matches the new state.
  PlaceWindow(hwnd, rect, SizeTypeOf(*record));
}

// Focus already on the window or one of its children stays there; otherwise the window itself
// takes it. The active window is set first, so code run by SetFocus sees the new one.
void Activate(HWND hwnd) {
  ThreadState& state = ThisThread();
  state.active = hwnd;
  if (state.focus != hwnd && !IsChild(hwnd, state.focus)) SetFocus(hwnd);
}

}  // namespace

// The result is whether the window was visible before the call, not whether the call worked. An
// unknown handle also gives FALSE.
BOOL ShowWindow(HWND hwnd, int command) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  const BOOL wasVisible = (record->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  if (command == SW_HIDE) {
    if (wasVisible) {
      // Only the style bit goes; showState and the rectangles stay for the next show.
      record->style &= ~WS_VISIBLE;
      NotifyChanged(hwnd, WindowChangeVisible);
      // The parent shows through where the window was.
      if (record->parent != nullptr && !IsTopLevel(*record)) MarkForPaint(record->parent, true);
    }
    return wasVisible;
  }
  const bool topLevel = IsTopLevel(*record);
  // Child windows never change show state here. A top-level one is placed before WS_VISIBLE is
  // set, so a hidden window appears at its final place.
  if (topLevel) ChangeShowState(hwnd, TargetState(command, *record));
  // Changing the state may have destroyed the window, so the earlier pointer is not used again.
  record = FindWindowRecord(hwnd);
  if (record == nullptr) return wasVisible;
  // A window already visible gets no second notice and no extra repaint from here.
  if (!wasVisible) {
    record->style |= WS_VISIBLE;
    NotifyChanged(hwnd, WindowChangeVisible);
    MarkForPaint(hwnd, true);
  }
  const bool noActivate = (record->exStyle & WS_EX_NOACTIVATE) != 0;
  if (topLevel && Activates(command) && !record->destroying && !noActivate) Activate(hwnd);
  return wasVisible;
}

// Hidden windows count too, since hiding leaves showState alone; an unknown handle gives FALSE.
BOOL IsIconic(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr && record->showState == ShowState::Minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr && record->showState == ShowState::Maximized ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || placement == nullptr) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  // Visibility shows only in the Normal case: a hidden maximised window still reports
  // SW_SHOWMAXIMIZED.
  switch (record->showState) {
    case ShowState::Minimized: placement->showCmd = SW_SHOWMINIMIZED; break;
    case ShowState::Maximized: placement->showCmd = SW_SHOWMAXIMIZED; break;
    case ShowState::Normal:
      placement->showCmd = (record->style & WS_VISIBLE) != 0 ? SW_SHOWNORMAL : SW_HIDE;
      break;
  }
  placement->ptMinPosition = POINT{kMinimizedRect.left, kMinimizedRect.top};
  // The maximised position is known only while the window is maximised; otherwise both coordinates
  // are -1.
  placement->ptMaxPosition = POINT{-1, -1};
  if (record->showState == ShowState::Maximized) {
    placement->ptMaxPosition = POINT{record->rect.left, record->rect.top};
  }
  // While the state is Normal, rect is the live place and normalRect may be out of date, as it is
  // not updated by ordinary moves here.
  placement->rcNormalPosition = record->showState == ShowState::Normal ? record->rect : record->normalRect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  WindowRecord* record = FindWindowRecord(hwnd);
  // The caller must fill in length beforehand; any other size is refused and nothing changes.
  if (record == nullptr || placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) return FALSE;
  RECT normal = placement->rcNormalPosition;
  if (IsTopLevel(*record)) {
    // The restored rectangle obeys the same minimum as a user's drag.
    const MINMAXINFO limits = QueryMinMaxInfo(hwnd);
    // Left and top stay and the far edges move out. With a minimum width of 200, left 100 and
    // right 150 become 100 and 300.
    normal.right = normal.left + std::max<LONG>(normal.Width(), limits.ptMinTrackSize.x);
    normal.bottom = normal.top + std::max<LONG>(normal.Height(), limits.ptMinTrackSize.y);
  }
  record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  // Stored before the switch because ChangeShowState reads it when a minimised or maximised window
  // becomes normal.
  record->normalRect = normal;
  const int command = static_cast<int>(placement->showCmd);
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMAXIMIZED:
      ShowWindow(hwnd, command);
      break;
    case SW_HIDE:
      // Only a normal window moves at once. A minimised or maximised one keeps its present place,
      // and normalRect waits for a later restore.
      if (record->showState == ShowState::Normal) PlaceWindow(hwnd, normal, SIZE_RESTORED);
      ShowWindow(hwnd, SW_HIDE);
      break;
    default:
      // ChangeShowState does the placing when the state differs, but returns early when it is
      // already Normal, so that case needs its own PlaceWindow.
      if (record->showState != ShowState::Normal) {
        ChangeShowState(hwnd, ShowState::Normal);
      } else {
        PlaceWindow(hwnd, normal, SIZE_RESTORED);
      }
      // The state is Normal by now, so SW_RESTORE here cannot lead back to Maximized.
      ShowWindow(hwnd, command);
      break;
  }
  // The steps above may have destroyed the window, which then gives FALSE.
  return IsWindow(hwnd);
}
