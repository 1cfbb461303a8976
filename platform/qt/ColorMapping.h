// COLORREF (0x00BBGGRR) as a Qt colour.
#pragma once

#include <QColor>

#include "platform/core/WinTypes.h"

inline QColor ColorFromColorRef(COLORREF color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}
