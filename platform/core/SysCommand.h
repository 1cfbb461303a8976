// System commands: the ids of the system menu's standard items, sent as
// WM_SYSCOMMAND. Values as on Win32 (the low four bits are free for the
// system's own use, so handlers compare id & 0xFFF0).
#pragma once

#include "platform/core/WinTypes.h"

constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;
