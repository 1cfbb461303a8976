// Qt keys as the virtual keys of the window model's WM_KEYDOWN / WM_KEYUP
// (Win32 numbers; punctuation as on a US keyboard, keypad keys apart when Qt
// says they come from the keypad).
#pragma once

#include <Qt>

#include "platform/core/WinTypes.h"

// 0 for a key that has no virtual key (a dead key, an input method's text).
UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
