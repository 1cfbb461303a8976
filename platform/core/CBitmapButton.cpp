/*
 * Keeps a resource bitmap in m_bitmap and hands it to the control as its image. Whichever of
 * LoadBitmaps and CreateEx runs second does the handing over, so either order works.
 */
#include "platform/core/CBitmapButton.h"

#include "platform/core/Gdi.h"
#include "platform/core/Resources.h"

BOOL CBitmapButton::LoadBitmaps(UINT normalId, UINT, UINT, UINT) {
  const HBITMAP bitmap = LoadBitmap(normalId);
  // A failed load leaves the former bitmap in place.
  if (bitmap == nullptr) return FALSE;
  m_bitmap = bitmap;
  if (m_hWnd != nullptr) {
    SetBitmap(bitmap);
    Invalidate(TRUE);
  }
  return TRUE;
}

BOOL CBitmapButton::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                             CWnd* parent, UINT id, void* createParams) {
  if (!CButton::CreateEx(exStyle, className, windowName, style, rect, parent, id, createParams)) return FALSE;
  if (m_bitmap != nullptr) SetBitmap(m_bitmap);
  return TRUE;
}

UINT CBitmapButton::ShownBitmapId() const { return BitmapIdOf(GetBitmap()); }
