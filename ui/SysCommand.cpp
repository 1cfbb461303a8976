// The system menu: its About item opens the About box; every other command
// (Move, Size, Minimize, Maximize, Close) is the default one.
#include "resources/ResourceIds.h"
#include "ui/AboutDlg.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::OnSysCommand(UINT id, LPARAM lParam) {
  // The low four bits of a system command are the system's own.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
    return;
  }
  CDialog::OnSysCommand(id, lParam);
}
