/*
 * Converts between the model's window rectangle, which counts frame and menu, and Qt's content
 * rectangle, which starts at the menu bar. The client area is the fixed point of both directions.
 */
#include "platform/qt/TopLevelGeometry.h"

#include <algorithm>

QRect ContentGeometry(const RECT& windowRect, const RECT& insets, int menuHeight) {
  const int left = windowRect.left + insets.left;
  const int top = windowRect.top + insets.top;
  const int width = std::max(0, static_cast<int>(windowRect.Width() - insets.left - insets.right));
  const int height = std::max(0, static_cast<int>(windowRect.Height() - insets.top - insets.bottom));
  // Insets 4, 42, 4, 4 and a 24-pixel menu: window 100,100 to 500,400 gives content at 104,118,
  // 392 by 278.
  return QRect(left, top - menuHeight, width, height + menuHeight);
}

RECT ModelWindowRect(const QRect& content, const RECT& insets, int menuHeight) {
  const int clientTop = content.top() + menuHeight;
  const int clientHeight = std::max(0, content.height() - menuHeight);
  RECT rect;
  rect.left = content.left() - insets.left;
  rect.top = clientTop - insets.top;
  // QRect::right() is left + width - 1, so the exclusive edge is built from the width.
  rect.right = content.left() + content.width() + insets.right;
  rect.bottom = clientTop + clientHeight + insets.bottom;
  return rect;
}

QSize MinimumContentSize(const POINT& minTrackSize, const RECT& insets, int menuHeight) {
  const int width = std::max(0, static_cast<int>(minTrackSize.x - insets.left - insets.right));
  const int height = std::max(0, static_cast<int>(minTrackSize.y - insets.top - insets.bottom));
  return QSize(width, height + menuHeight);
}
