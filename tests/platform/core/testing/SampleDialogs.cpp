/*
 * Builds a small dialog template in code and registers it for the lifetime of a SampleResources
 * object, which must therefore outlive the opening of any dialog by that id. The dialog classes
 * count and time what reaches them, with WM_TIMER and WM_CLOSE routed through dispatch tables that
 * chain to the base class's table.
 */
#include "testing/SampleDialogs.h"

namespace {

DialogItemTemplate Item(const char* className, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
  DialogItemTemplate item;
  item.className = className;
  item.text = text;
  item.id = id;
  item.style = WS_CHILD | style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

DialogTemplate SampleTemplate() {
  DialogTemplate dialog;
  dialog.caption = "Sample";
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  dialog.fontName = "MS Shell Dlg";
  dialog.pointSize = 8;
  dialog.cx = 200;
  dialog.cy = 100;
  dialog.items = {
      Item(WC_EDIT, "", 1005, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 100, 14),
      Item(WC_BUTTON, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 143, 7, 50, 14),
      Item(WC_BUTTON, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 143, 24, 50, 14),
      Item(WC_COMBOBOX, "", 1009, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 7, 30, 60, 125),
      Item(WC_STATIC, "Label", 1010, WS_VISIBLE, 7, 60, 60, 10),
  };
  return dialog;
}

}  // namespace

SampleResources::SampleResources() { TheResources().AddDialog(kSampleDialogId, SampleTemplate()); }

SampleResources::~SampleResources() { TheResources().Clear(); }

BOOL SampleDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ++initCalls;
  // A test has to set timerPeriod before the dialog is initialised; a later change does not start
  // a timer here.
  if (timerPeriod != 0) SetTimer(1, timerPeriod);
  return TRUE;
}

void SampleDialog::OnTimer(UINT_PTR) {
  // Noted before the callback runs, so onTick already finds the current tick in the list: its size
  // is 1 on the first call.
  ticks.push_back(GetTickCount());
  if (onTick) onTick(*this);
}

const DispatchTable* SampleDialog::GetDispatchTable() const {
  static const DispatchTable table(CDialog::GetDispatchTable(), {
      WmTimer(&SampleDialog::OnTimer),
  });
  return &table;
}

void CloseOnlyDialog::OnClose() {
  ++closeCalls;
  CDialog::OnClose();  // a dialog's default: IDCANCEL, which OnCancel ignores
  // OnCancel only counts, so this call is what ends the dialog.
  DestroyWindow();
}

const DispatchTable* CloseOnlyDialog::GetDispatchTable() const {
  static const DispatchTable table(SampleDialog::GetDispatchTable(), {
      WmClose(&CloseOnlyDialog::OnClose),
  });
  return &table;
}
