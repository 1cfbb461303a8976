// CEdit: an "Edit" control.
#pragma once

#include "platform/core/CWnd.h"
#include "platform/core/WinStyles.h"

// Each call is one message to the control, which keeps the read-only flag, the selection and the
// undo state; none of them is stored here.
class CEdit : public CWnd {
 public:
  using CWnd::Create;  // the window's general form stays callable beside the control's own
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_EDIT, "", style, rect, parent, id);
  }
  // The BOOL returned tells whether the control took the change, not its former state.
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
  void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
  BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
  BOOL CanUndo() const { return static_cast<BOOL>(const_cast<CEdit*>(this)->SendMessage(EM_CANUNDO)); }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
};
