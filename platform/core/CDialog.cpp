/*
 * Runs template dialogs, modal or modeless. Both ways reset the result and the end flag, then
 * build the window. EndDialog records the result and raises the flag that the modal loop polls;
 * DoModal then destroys any window still there and returns the result.
 */
#include "platform/core/CDialog.h"

#include "platform/core/CWinApp.h"
#include "platform/core/DialogBuilder.h"
#include "platform/core/DialogKeyboard.h"
#include "platform/core/ModalLoop.h"
#include "platform/core/ModalOwner.h"
#include "platform/core/Resources.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowTable.h"

const DispatchTable* CDialog::GetDispatchTable() const {
  // Built on the first call and shared after that. OnOK and OnCancel are virtual, so these entries
  // reach a derived class's override without a table of its own.
  static const DispatchTable table(CWnd::GetDispatchTable(), {
      Message(WM_INITDIALOG, &CDialog::HandleInitDialog),
      Command(IDOK, &CDialog::OnOK),
      Command(IDCANCEL, &CDialog::OnCancel),
  });
  return &table;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  // A flag apart from the result lets any value end the loop, even -1.
  modalEnded_ = true;
  ::EndDialog(m_hWnd, result);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (m_hWnd == nullptr) return FALSE;
  return IsDialogMessage(m_hWnd, msg);
}

HWND CDialog::OwnerWindow() const {
  if (m_pParentWnd != nullptr) return m_pParentWnd->m_hWnd;
  // Like the framework: a dialog without a parent is owned by the main window.
  CWinApp* app = AfxGetApp();
  // The dialog may itself be the main window, and must not become its own owner.
  if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd != this) return app->m_pMainWnd->m_hWnd;
  return nullptr;
}

INT_PTR CDialog::DoModal() {
  const DialogTemplate* dialog = FindDialogTemplate(m_nIDTemplate);
  // A dialog object drives one window at a time, so a second DoModal on a live one gives -1.
  if (dialog == nullptr || m_hWnd != nullptr) return -1;
  const HWND owner = OwnerWindow();
  ModalOwner modal(owner);
  m_nModalResult = -1;
  // Reset before the window is built, because OnInitDialog runs during the build and may already
  // call EndDialog.
  modalEnded_ = false;
  const HWND hwnd = CreateDialogFromTemplate(*dialog, owner, this);
  if (hwnd == nullptr) return -1;
  if (WindowRecord* record = FindWindowRecord(hwnd)) record->inModalLoop = true;
  // A dialog ended in OnInitDialog is never shown, and the loop below finds its condition already
  // true.
  if (!modalEnded_) ::ShowWindow(hwnd, SW_SHOWNORMAL);
  RunModalLoop(hwnd, [this] { return modalEnded_; });
  // The window may have been destroyed during the loop; without EndDialog the result is then still
  // -1.
  if (::IsWindow(hwnd)) {
    ::ShowWindow(hwnd, SW_HIDE);
    ::DestroyWindow(hwnd);
  }
  return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  const DialogTemplate* dialog = FindDialogTemplate(templateId);
  if (dialog == nullptr || m_hWnd != nullptr) return FALSE;
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  m_nModalResult = -1;
  modalEnded_ = false;
  const HWND hwnd = CreateDialogFromTemplate(*dialog, parent != nullptr ? parent->m_hWnd : nullptr, this);
  if (hwnd == nullptr) return FALSE;
  if ((dialog->style & WS_VISIBLE) != 0) ::ShowWindow(hwnd, SW_SHOW);
  return TRUE;
}
