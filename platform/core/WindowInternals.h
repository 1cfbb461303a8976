// Helpers shared by the window-model sources; not an interface for callers.
#pragma once

#include "platform/core/Backend.h"
#include "platform/core/WindowRecord.h"

// The non-client thickness on each side, from the style and the menu bar:
// caption SM_CYCAPTION and menu SM_CYMENU at the top; then around the window
// one frame: a sizing frame (WS_THICKFRAME, SM_CXFRAME 4), else a dialog
// frame (a caption without a sizing frame, DS_MODALFRAME or
// WS_EX_DLGMODALFRAME, SM_CXDLGFRAME 3), else a plain border (WS_BORDER, 1);
// plus WS_EX_CLIENTEDGE (SM_CXEDGE 2) and WS_EX_STATICEDGE (1) inside it.
// Example: the pane with WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE |
// WS_EX_STATICEDGE has 3 + 2 + 1 = 6 pixels on each side.
RECT NonClientInsets(DWORD style, DWORD exStyle, bool hasMenu);
// The frame part alone (what a maximised window pushes off the screen).
int FrameThickness(DWORD style, DWORD exStyle);

bool IsTopLevel(const WindowRecord& record);
SIZE ClientSize(const WindowRecord& record);

// The defaults a window is asked to adjust with WM_GETMINMAXINFO, and its answer.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);

// Moves and sizes a window to rect (its own coordinates) and sends what follows:
// WM_SIZE with sizeType when the window or client size changed, WM_MOVE when
// the client origin moved. No size limits are applied here.
void PlaceWindow(HWND hwnd, const RECT& rect, UINT sizeType);

// The WM_SIZE type of the window's current show state.
UINT SizeTypeOf(const WindowRecord& record);

// Marks the window (and, without WS_CLIPCHILDREN, its children) for painting.
void MarkForPaint(HWND hwnd, bool erase);

void NotifyChanged(HWND hwnd, UINT changes);

// Destroys what a window owns beside its record: its menus and its own font.
void ReleaseWindowResources(WindowRecord& record);
