/*
 * Gathers the settings into a request, has the backend run the dialog and keeps the chosen path.
 * The name, extension and title are cut from that path on each call, not stored.
 */
#include "platform/core/CFileDialog.h"

#include "platform/core/Backend.h"
#include "platform/core/CWinApp.h"
#include "platform/core/CWnd.h"
#include "platform/core/ModalOwner.h"
#include "platform/core/WinMessages.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : open_(openFileDialog != FALSE),
      defaultExtension_(defaultExtension != nullptr ? defaultExtension : ""),
      initialFile_(fileName != nullptr ? fileName : ""),
      filter_(filter != nullptr ? filter : ""),
      parent_(parent) {
  m_ofn.Flags = flags;
}

INT_PTR CFileDialog::DoModal() {
  HWND owner = parent_ != nullptr ? parent_->m_hWnd : nullptr;
  // Also taken when a parent was given but has no window yet.
  if (owner == nullptr && AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd != nullptr) {
    owner = AfxGetApp()->m_pMainWnd->m_hWnd;
  }
  FileDialogRequest request;
  request.owner = owner;
  request.open = open_;
  request.filter = filter_;
  request.defaultExtension = defaultExtension_;
  request.initialFile = initialFile_;
  // Read here and not in the constructor, so changes made to m_ofn in between count.
  request.flags = m_ofn.Flags;
  ModalOwner modal(owner);
  std::string chosen;
  // An empty path counts as a cancel. path_ keeps its earlier value then.
  if (!CurrentBackend().RunFileDialog(request, &chosen) || chosen.empty()) return IDCANCEL;
  path_ = chosen;
  return IDOK;
}

std::string CFileDialog::GetFileName() const {
  const std::size_t slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  const std::size_t dot = name.find_last_of('.');
  // Only the last dot counts: "/a/b.tar.gz" has the extension "gz" and the title "b.tar". The
  // directory is already gone, so its dots don't matter.
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  const std::string name = GetFileName();
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
