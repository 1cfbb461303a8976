/*
 * Creates point fonts and finds wrappers for existing handles. A held font is checked for before
 * creating, as Attach would refuse the new one.
 */
#include "platform/core/CFont.h"

#include "platform/core/Gdi.h"
#include "platform/core/TemporaryWrappers.h"

CFont* CFont::FromHandle(HFONT font) {
  static TemporaryWrappers<CFont, HGDIOBJ> wrappers;
  return wrappers.For(font);
}

BOOL CFont::CreatePointFont(int pointSizeTenths, const char* face, HDC /*dc*/) {
  if (m_hObject != nullptr) return FALSE;
  const HFONT font = CreateFontFromRecord({face != nullptr ? face : "", pointSizeTenths, FW_NORMAL});
  return Attach(font);
}
