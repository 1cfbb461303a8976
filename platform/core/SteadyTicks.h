// The real tick source: milliseconds of the steady clock, cut to 32 bits so
// that it wraps like the system tick counter.
#pragma once

#include "platform/core/WinTypes.h"

DWORD SteadyTickCount();
