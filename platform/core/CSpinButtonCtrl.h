// CSpinButtonCtrl: an up-down control ("msctls_updown32").
#pragma once

#include "platform/core/CWnd.h"
#include "platform/core/WinStyles.h"

// Offers the range and position in a packed 16-bit form and a full int form; use the second for
// values outside -32768 to 32767.
class CSpinButtonCtrl : public CWnd {
 public:
  using CWnd::Create;  // the window's general form stays callable beside the control's own
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(UPDOWN_CLASS, "", style, rect, parent, id);
  }
  // Packed as UDM_SETRANGE wants it: MAKELPARAM(upper, lower).
  void SetRange(short lower, short upper) {
    // SetRange(0, 100) puts 100 in the low word and 0 in the high word. The WORD casts keep a
    // negative limit from spilling into the other half.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
  }
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange32(int& lower, int& upper) const {
    // The control writes through both addresses before SendMessage returns.
    const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                                                    reinterpret_cast<LPARAM>(&upper));
  }
  // Only the low 16 bits of pos are sent.
  int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(pos), 0))); }
  int GetPos() const { return static_cast<int>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS)); }
  int GetPos32() const { return static_cast<int>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS32)); }
};
