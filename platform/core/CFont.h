// The framework's font wrapper. The font is deleted with the wrapper.
#pragma once

#include "platform/core/CGdiObject.h"

class CFont : public CGdiObject {
 public:
  // A wrapper that does not own `font` (see TemporaryWrappers.h).
  static CFont* FromHandle(HFONT font);

  operator HFONT() const { return static_cast<HFONT>(m_hObject); }

  // A font of `face` at `pointSizeTenths` tenths of a point (200 = 20 pt),
  // normal weight. The device context is accepted for the framework's
  // signature; sizes stay in points, the backend converts them for the
  // screen. Fails when the wrapper already holds a font (the old one is
  // kept: a window may still be using it) or the size is not positive.
  BOOL CreatePointFont(int pointSizeTenths, const char* face, HDC dc = nullptr);
};
