// Small helpers the built-in controls share.
#pragma once

#include <string>

#include "platform/core/WindowRecord.h"

// WM_COMMAND (id, code) from the control to its parent.
void NotifyParent(HWND control, UINT code);
// A control's default WM_PAINT: asks its parent for colours (WM_CTLCOLOR*),
// fills its client area with the brush, and keeps the record as its last
// paint. An owner-drawn control sends WM_DRAWITEM to its parent instead.
void PaintControl(HWND control, bool ownerDrawn, UINT ownerDrawType);
int CopyTextOut(const std::string& text, char* buffer, int size);
// A user's click or drag moves the focus to the control first.
void FocusOnUserAction(HWND control);
