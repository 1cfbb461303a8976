/*
 * Shows a modal box through the backend. AfxMessageBox takes owner and caption from the
 * application object and hands over to MessageBox, which turns the arguments into a request.
 */
#include "platform/core/MessageBox.h"

#include "platform/core/Backend.h"
#include "platform/core/CWinApp.h"
#include "platform/core/CWnd.h"
#include "platform/core/ModalOwner.h"
#include "platform/core/Window.h"


int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxRequest request;
  request.owner = IsWindow(owner) ? owner : nullptr;
  request.text = text != nullptr ? text : "";
  request.caption = caption != nullptr ? caption : "Error";
  request.type = type;
  // Lives until the backend has returned, so the owner is enabled again before the caller gets the
  // answer.
  ModalOwner modal(request.owner);
  return CurrentBackend().RunMessageBox(request);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  CWinApp* app = AfxGetApp();
  HWND owner = nullptr;
  std::string caption;
  if (app != nullptr) {
    if (app->m_pMainWnd != nullptr) owner = app->m_pMainWnd->m_hWnd;
    caption = app->AppName();
  }
  return MessageBox(owner, text, caption.c_str(), type);
}
