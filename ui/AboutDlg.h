// The About box: the program's name, its version and the date and time it
// was built. Opened from the main window's system menu.
#pragma once

#include "platform/core/CDialog.h"

// The compiler's date ("Mmm dd yyyy", a space before a one-digit day) and
// time ("hh:mm:ss") of the build of the About box.
extern const char BuildDate[];
extern const char BuildTime[];

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  BOOL OnInitDialog() override;
};
