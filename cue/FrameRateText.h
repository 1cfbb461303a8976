// A frame rate as the status line and the Movie FPS menu show it: to the
// thousandth, without trailing zeros but with at least one decimal, so that
// whole rates keep their familiar look and NTSC-family rates read as they are
// known: 25 -> "25.0", 30000/1001 -> "29.97", 24000/1001 -> "23.976",
// 60000/1001 -> "59.94". The decimal point is always '.', whatever the locale.
#pragma once

#include <cstddef>

// Writes at most size bytes including the terminator; a rate that is not a
// finite number from 0 to 1 000 000 writes "0.0".
void FormatFrameRate(double fps, char* out, std::size_t size);
