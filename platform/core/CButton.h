// CButton: a "Button" control.
#pragma once

#include "platform/core/CWnd.h"
#include "platform/core/WinStyles.h"

// Holds no check or image state: each call is a message, answered from the control's own record by
// ButtonProc.
class CButton : public CWnd {
 public:
  using CWnd::Create;  // the window's general form stays callable beside the control's own
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
  }
  // The getters are const but SendMessage is not, hence the cast.
  int GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  // Returns the bitmap set before, which the caller may still have to delete.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const {
    return reinterpret_cast<HBITMAP>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
  }
};
