/*
 * Checks for a held brush before creating one that Attach would refuse.
 */
#include "platform/core/CBrush.h"

#include "platform/core/Gdi.h"

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  if (m_hObject != nullptr) return FALSE;
  return Attach(::CreateSolidBrush(color));
}
