/*
 * Builds a new palette from the widget's present one, the application's defaults and the given
 * colours, then sets it only if something changed.
 */
#include "platform/qt/ControlPalette.h"

#include <QApplication>
#include <QWidget>

#include "platform/core/Gdi.h"
#include "platform/qt/ColorMapping.h"

void ApplyControlPalette(QWidget* widget, const ControlColors& colors, QPalette::ColorRole background,
                         QPalette::ColorRole foreground) {
  QPalette palette = widget->palette();
  // The background falls back to these defaults, not to the widget's present palette, which may
  // still hold the colour of an earlier brush.
  const QPalette defaults = QApplication::palette(widget);
  COLORREF fill = 0;
  const bool filled = colors.brush != nullptr && GetBrushColor(colors.brush, &fill);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, background,
                     filled ? ColorFromColorRef(fill) : defaults.color(group, background));
    palette.setColor(group, foreground, ColorFromColorRef(colors.textColor));
  }
  // The disabled group gets the background only, so disabled text keeps its own colour and still
  // looks disabled.
  palette.setColor(QPalette::Disabled, background,
                   filled ? ColorFromColorRef(fill) : defaults.color(QPalette::Disabled, background));
  // Setting an equal palette would cost a needless change event and repaint.
  if (palette != widget->palette()) widget->setPalette(palette);
}
