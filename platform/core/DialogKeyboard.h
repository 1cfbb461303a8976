// The standard keyboard handling of a dialog: Tab and Shift+Tab move the
// focus between the visible, enabled tab stops in template order; Enter sends
// the default button's command (IDOK when there is none, or clicks the push
// button that has the focus); Escape sends IDCANCEL. A multi-line edit with
// ES_WANTRETURN keeps Enter for itself.
#pragma once

#include "platform/core/WinStructs.h"

// TRUE when the message was a key for the dialog or one of its controls and
// was handled here (it must then not be dispatched).
BOOL IsDialogMessage(HWND dialog, MSG* msg);
// The next (or previous) tab stop after `from` among the dialog's controls.
HWND GetNextDlgTabItem(HWND dialog, HWND from, BOOL previous);
