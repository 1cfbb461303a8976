// The one entry into the window layer that other threads may use.
#pragma once

#include "platform/core/WinTypes.h"

// Queues a message for the window's thread and wakes that thread. Safe to call
// from any thread (the media pipeline posts from its streaming threads).
// Returns FALSE when the window no longer exists.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
