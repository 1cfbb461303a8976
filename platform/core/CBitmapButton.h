// CBitmapButton: an owner-drawn button that shows one of the resource
// bitmaps. The bitmap it shows is the button's BM_GETIMAGE image, which the
// backend draws; LoadBitmaps may come before or after Create.
#pragma once

#include "platform/core/CButton.h"

class CBitmapButton : public CButton {
 public:
  // Loads the bitmap shown in the normal state (the others are not kept).
  // FALSE when the resource does not exist.
  BOOL LoadBitmaps(UINT normalId, UINT selectedId = 0, UINT focusId = 0, UINT disabledId = 0);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* createParams = nullptr) override;
  // The resource id of the bitmap shown now; 0 for none.
  UINT ShownBitmapId() const;

  HBITMAP m_bitmap = nullptr;
};
