// The framework's brush wrapper. The brush is deleted with the wrapper.
#pragma once

#include "platform/core/CGdiObject.h"

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

  // Fails when the wrapper already holds a brush.
  BOOL CreateSolidBrush(COLORREF color);
};
