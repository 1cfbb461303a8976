// Fonts of the window model as Qt fonts. Sizes are points at 96 pixels per
// inch, as the layout's pixel rectangles assume (20 pt = 27 px), and become
// pixel sizes so that text fills those rectangles alike on every screen.
// "Arial" is asked for by name (fontconfig gives Liberation Sans, which has
// Arial's metrics); the dialog faces ("MS Shell Dlg" ...) become Liberation
// Sans too, whose metrics are close to the 6 x 13 dialog units.
#pragma once

#include <QFont>

#include "platform/core/Gdi.h"

int PixelSizeOfPointTenths(int pointSizeTenths);
// The family to ask fontconfig for.
QString FontFamilyOf(const std::string& face);
// A font with an empty face or no size takes the fallback's face or size.
QFont FontFromRecord(const FontRecord& record, const QFont& fallback);
