// Builds a dialog window from its template (Resources.h): the dialog window
// (its template size is its client size), its font, its menu, and its
// controls in template order (= z-order = tab order). Then WM_INITDIALOG;
// when that returns TRUE the focus goes to the first visible, enabled tab
// stop. A top-level dialog whose place WM_INITDIALOG left alone is centred
// on its owner (or the screen). The dialog is not shown.
#pragma once

#include "platform/core/ResourceData.h"
#include "platform/core/WinTypes.h"

class CWnd;

// nullptr when a control's class is unknown or WM_CREATE refused.
HWND CreateDialogFromTemplate(const DialogTemplate& dialog, HWND owner, CWnd* object, LPARAM initParam = 0);
