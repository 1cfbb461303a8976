// "msctls_updown32": a pair of arrows stepping a position within a range.
// UDM_SETRANGE packs the range as MAKELPARAM(upper, lower). A click first
// asks the parent with WM_NOTIFY UDN_DELTAPOS: a non-zero answer refuses the
// step; otherwise the position moves (within the range, or around it with
// UDS_WRAP) and the parent gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ).
#include <algorithm>

#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/Input.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

// Orders the two bounds, since a range may be given with lower above upper: lower 100 and upper 0
// span 0..100.
int Low(const UpDownState& s) { return std::min(s.lower, s.upper); }
int High(const UpDownState& s) { return std::max(s.lower, s.upper); }

// Clamps before comparing, so a position that ends up unchanged sends no notice.
void SetPos(WindowRecord& record, int pos) {
  UpDownState& s = record.control.upDown;
  const int clamped = std::clamp(pos, Low(s), High(s));
  if (clamped == s.pos) return;
  s.pos = clamped;
  NotifyChanged(record.handle, WindowChangeControlState);
}

// Runs after the new bounds are stored; SetPos then pulls a position left outside back to the
// nearest bound.
void RangeChanged(WindowRecord& record) {
  NotifyChanged(record.handle, WindowChangeControlState);
  SetPos(record, record.control.upDown.pos);
}

// Asks the parent first, moves second and reports last. Without a parent there is no one to ask,
// and the click does nothing.
void UserStep(HWND hwnd, int delta) {
  if (!CanTakeInput(hwnd)) return;
  WindowRecord* record = FindWindowRecord(hwnd);
  const HWND parent = GetParent(hwnd);
  if (record == nullptr || parent == nullptr) return;
  NMUPDOWN change;
  change.hdr.hwndFrom = hwnd;
  change.hdr.idFrom = record->id;
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = record->control.upDown.pos;
  change.iDelta = delta;
  const LRESULT refused = SendMessage(parent, WM_NOTIFY, record->id, reinterpret_cast<LPARAM>(&change));
  // The parent's handler may have destroyed the control, so the old record pointer must not be
  // used past the message.
  record = FindWindowRecord(hwnd);
  if (refused != 0 || record == nullptr) return;
  UpDownState& s = record->control.upDown;
  // Both values are read after the answer, because the parent may have rewritten iDelta through
  // the pointer: at 20, a step of 1 changed to 5 gives 25.
  int pos = s.pos + change.iDelta;
  if ((record->style & UDS_WRAP) != 0) {
    // Wrapping lands on the opposite bound and drops the excess: in 0..10, a step of 3 from 9
    // makes 12 and ends at 0. Without UDS_WRAP, SetPos clamps it to 10.
    if (pos > High(s)) pos = Low(s);
    if (pos < Low(s)) pos = High(s);
  }
  SetPos(*record, pos);
  const int now = record->control.upDown.pos;
  const UINT scroll = (record->style & UDS_HORZ) != 0 ? WM_HSCROLL : WM_VSCROLL;
  SendMessage(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(now)), reinterpret_cast<LPARAM>(hwnd));
  // The first scroll message may have destroyed the control. The end message repeats the position
  // in its high word.
  if (IsWindow(hwnd)) SendMessage(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(now)), reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  UpDownState& s = record->control.upDown;
  switch (message) {
    case UDM_SETRANGE:
      // Sign-extends each 16-bit half, so 0xFFFF means -1. Wider ranges need UDM_SETRANGE32.
      s.upper = static_cast<SHORT>(LOWORD(lParam));
      s.lower = static_cast<SHORT>(HIWORD(lParam));
      RangeChanged(*record);
      return 0;
    case UDM_GETRANGE:
      // Same packing as UDM_SETRANGE; a bound set through UDM_SETRANGE32 keeps just its low 16
      // bits here.
      return MAKELPARAM(static_cast<WORD>(s.upper), static_cast<WORD>(s.lower));
    case UDM_SETRANGE32:
      s.lower = static_cast<int>(wParam);
      s.upper = static_cast<int>(lParam);
      RangeChanged(*record);
      return 0;
    case UDM_GETRANGE32:
      // Either pointer may be null when the caller wants one bound only.
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = s.lower;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = s.upper;
      return 0;
    case UDM_SETPOS: {
      // Saved before SetPos, because the answer is the position held before the change.
      const int previous = s.pos;
      SetPos(*record, static_cast<SHORT>(LOWORD(lParam)));
      return previous;
    }
    case UDM_SETPOS32: {
      const int previous = s.pos;
      SetPos(*record, static_cast<int>(lParam));
      return previous;
    }
    case UDM_GETPOS:
      return MAKELPARAM(static_cast<WORD>(s.pos), 0);
    case UDM_GETPOS32:
      // The optional BOOL is an error flag; the read cannot fail here, so it is cleared.
      if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = FALSE;
      return s.pos;
    case WM_INJECT_SPIN:
      // A downward step arrives as a WPARAM with its high bits set; the casts turn it back into a
      // negative int.
      UserStep(hwnd, static_cast<int>(static_cast<LPARAM>(wParam)));
      return 0;
    case WM_PAINT:
      PaintControl(hwnd, false, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
