/*
 * Fills in the About text once the dialog's controls exist.
 */
#include "ui/AboutDlg.h"

#include <cstdio>

#include "resources/ResourceIds.h"
#include "resources/VersionInfo.h"

// Both stamps change only when this file is compiled again, not at each link.
const char BuildDate[] = __DATE__;
const char BuildTime[] = __TIME__;

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  char text[256];
  std::snprintf(text, sizeof text, "%s v%d.%02d\nCompiled:%s %s", VeltaName, VeltaMajorVersion, VeltaMinorVersion,
                BuildDate, BuildTime);
  SetDlgItemText(IDC_ABOUT_TEXT, text);
  return TRUE;
}
