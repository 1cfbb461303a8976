// CDialog: a window built from a dialog template (Resources.h).
//
// DoModal builds the dialog, sends WM_INITDIALOG (-> OnInitDialog), shows it
// and runs a modal loop until EndDialog or until the dialog's window is
// destroyed; its owner is disabled meanwhile. Create builds it modelessly:
// OnInitDialog runs, no loop; the dialog is shown only when its template
// says WS_VISIBLE (tests call ShowWindow themselves).
//
// The table maps IDOK to OnOK and IDCANCEL to OnCancel (virtual; by default
// they end the dialog with that id); PreTranslateMessage does the standard
// dialog keys (DialogKeyboard.h), so Enter reaches OnOK and Escape OnCancel.
#pragma once

#include "platform/core/CWnd.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

  // The result given to EndDialog; -1 when the template is missing, the
  // dialog could not be built, or its window was destroyed without EndDialog.
  virtual INT_PTR DoModal();
  using CWnd::Create;  // the window's general form stays callable beside the dialog's own
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);
  BOOL PreTranslateMessage(MSG* msg) override;

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  const DispatchTable* GetDispatchTable() const override;

 private:
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  HWND OwnerWindow() const;

  int m_nModalResult = -1;
  bool modalEnded_ = false;
};
