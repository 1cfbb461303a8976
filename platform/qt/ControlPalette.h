// The program's colours for a control (ControlColors, from its parent's
// WM_CTLCOLOR* answer) put into the widget's palette: the brush fills the
// background role, the text colour the foreground role. A hollow or missing
// brush leaves the background to the style.
#pragma once

#include <QPalette>

#include "platform/core/Paint.h"

class QWidget;

void ApplyControlPalette(QWidget* widget, const ControlColors& colors, QPalette::ColorRole background,
                         QPalette::ColorRole foreground);
