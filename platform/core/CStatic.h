// CStatic: a "Static" control (text, icon, or an owner-drawn pane).
#pragma once

#include "platform/core/CWnd.h"
#include "platform/core/WinStyles.h"

class CStatic : public CWnd {
 public:
  using CWnd::Create;  // the window's general form stays callable beside the control's own
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
  }
  HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
  HICON GetIcon() const {
    return reinterpret_cast<HICON>(const_cast<CStatic*>(this)->SendMessage(STM_GETICON));
  }
};
