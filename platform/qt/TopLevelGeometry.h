// How a top-level window of the model sits on the screen in Qt. The model's
// client area is the Qt window's client area below the menu bar, at the same
// place on the screen; the model's non-client insets (caption, frame, its
// 20-pixel menu) are the window manager's frame and Qt's menu bar instead.
// So control rectangles in client coordinates land on the same pixels, and
// a window placed from the settings opens where it was.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/core/WinStructs.h"

// The Qt window's content (frame excluded) for the model's window rectangle.
QRect ContentGeometry(const RECT& windowRect, const RECT& insets, int menuHeight);
// The model's window rectangle for Qt content at `content`.
RECT ModelWindowRect(const QRect& content, const RECT& insets, int menuHeight);
// The smallest content for the model's smallest window (minimum tracking size).
QSize MinimumContentSize(const POINT& minTrackSize, const RECT& insets, int menuHeight);
