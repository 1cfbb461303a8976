// "msctls_trackbar32": a slider with a range and a position that is always
// kept inside the range. A user's drag tells the parent with WM_HSCROLL
// (WM_VSCROLL for TBS_VERT): TB_THUMBTRACK with the position, then TB_ENDTRACK.
#include <algorithm>

#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/Input.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Paint.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

// The range may be reversed, for instance while its two ends are set one after the other, and
// std::clamp needs low <= high. Min 10 with max 0 therefore clamps to 0..10.
int Clamped(const TrackbarState& bar, int pos) {
  const int low = std::min(bar.rangeMin, bar.rangeMax);
  const int high = std::max(bar.rangeMin, bar.rangeMax);
  return std::clamp(pos, low, high);
}

// Compares after clamping, so a request beyond the end where the position already stands is no
// change: in 0..100 at 100, asking for 150 notifies and repaints nothing.
void SetPos(WindowRecord& record, int pos, bool redraw) {
  TrackbarState& bar = record.control.trackbar;
  const int clamped = Clamped(bar, pos);
  if (clamped == bar.pos) return;
  bar.pos = clamped;
  NotifyChanged(record.handle, WindowChangeControlState);
  if (redraw) MarkForPaint(record.handle, false);
}

// Callers store the new range first. The change is notified here because SetPos returns early when
// the position still fits; at 80, a new range of 0..50 moves it to 50.
void RangeChanged(WindowRecord& record, bool redraw) {
  NotifyChanged(record.handle, WindowChangeControlState);
  SetPos(record, record.control.trackbar.pos, redraw);
}

void TellParent(HWND hwnd, UINT code, int pos) {
  const HWND parent = GetParent(hwnd);
  if (parent == nullptr) return;
  const bool vertical = (GetWindowLong(hwnd, GWL_STYLE) & TBS_VERT) != 0;
  // The position travels in 16 bits: 70000 arrives as 4464, while TBM_GETPOS returns it whole.
  SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
              reinterpret_cast<LPARAM>(hwnd));
}

void UserMove(HWND hwnd, int pos, UINT code) {
  if (!CanTakeInput(hwnd)) return;
  FocusOnUserAction(hwnd);
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return;
  SetPos(*record, pos, true);
  // Read back so that the parent hears the clamped value: a drag to 150 in 0..100 reports 100. The
  // parent is told even if the position did not move.
  const int now = record->control.trackbar.pos;
  TellParent(hwnd, code, now);
  // The parent's handler may have destroyed the trackbar during the first message.
  if (IsWindow(hwnd)) TellParent(hwnd, TB_ENDTRACK, 0);
}

}  // namespace

LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  TrackbarState& bar = record->control.trackbar;
  switch (message) {
    case TBM_GETPOS:
      return bar.pos;
    case TBM_GETRANGEMIN:
      return bar.rangeMin;
    case TBM_GETRANGEMAX:
      return bar.rangeMax;
    // Moves made by program go straight to SetPos, so the parent gets no scroll message for them.
    case TBM_SETPOS:
      SetPos(*record, static_cast<int>(lParam), wParam != 0);
      return 0;
    case TBM_SETRANGE:
      // The SHORT cast restores the sign of a packed bound: the word 0xFFF6 becomes -10.
      bar.rangeMin = static_cast<SHORT>(LOWORD(lParam));
      bar.rangeMax = static_cast<SHORT>(HIWORD(lParam));
      RangeChanged(*record, wParam != 0);
      return 0;
    case TBM_SETRANGEMIN:
      bar.rangeMin = static_cast<int>(lParam);
      RangeChanged(*record, wParam != 0);
      return 0;
    case TBM_SETRANGEMAX:
      bar.rangeMax = static_cast<int>(lParam);
      RangeChanged(*record, wParam != 0);
      return 0;
    case WM_INJECT_TRACK:
      UserMove(hwnd, static_cast<int>(wParam), TB_THUMBTRACK);
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT:
        case VK_UP:
          // No range check is needed here, since SetPos clamps the step.
          UserMove(hwnd, bar.pos - 1, TB_LINEUP);
          return 0;
        case VK_RIGHT:
        case VK_DOWN:
          UserMove(hwnd, bar.pos + 1, TB_LINEDOWN);
          return 0;
        default:
          return 0;
      }
    case WM_PAINT:
      PaintControl(hwnd, false, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
