/*
 * Maps the built-in window class names to their procedures; plain windows and the prompter class
 * have none of their own and use DefWindowProc directly.
 */
#include "platform/core/ControlProcs.h"
#include "platform/core/Prompter.h"
#include "platform/core/WinStyles.h"

std::map<std::string, WNDPROC> BuiltInWindowClasses() {
  return {
      {"Window", DefWindowProc},     {WC_DIALOG, DefDlgProc},      {WC_EDIT, EditProc},
      {WC_STATIC, StaticProc},       {WC_BUTTON, ButtonProc},      {WC_COMBOBOX, ComboBoxProc},
      {WC_LISTBOX, ListBoxProc},
      {TRACKBAR_CLASS, TrackbarProc}, {UPDOWN_CLASS, UpDownProc},
      {PrompterClass, DefWindowProc},
  };
}
