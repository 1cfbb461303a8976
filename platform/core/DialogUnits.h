// Dialog units to pixels. Dialog templates are laid out in dialog units of
// the dialog's font; the core uses fixed base units for the 8-point dialog
// font, 6 x 13 pixels, so a dialog looks the same on every machine:
//   x px = MulDiv(x du, 6, 4), y px = MulDiv(y du, 13, 8)
// Example: a template 389 x 225 du is 584 x 366 pixels (583.5 rounds up).
#pragma once

#include "platform/core/WinTypes.h"

constexpr int DialogBaseUnitX = 6;
constexpr int DialogBaseUnitY = 13;

// number * numerator / denominator, rounded half away from zero, in 64-bit
// arithmetic; -1 when the denominator is 0 or the result does not fit an int
// (as Win32's MulDiv).
int MulDiv(int number, int numerator, int denominator);
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
