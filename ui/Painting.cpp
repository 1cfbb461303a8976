// Colours and painting of the main window: the cue text box black on white
// although it is read-only, and the icon painted when minimised.
#include "resources/ResourceIds.h"
#include "ui/VeltaDlg.h"

HBRUSH CVeltaDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (control != nullptr && control->GetDlgCtrlID() == IDC_CUE_TEXT) {
    SetBkColor(dc, RGB(255, 255, 255));
    return whiteBrush;
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

void CVeltaDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  RECT client;
  GetClientRect(&client);
  const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
  dc.DrawIcon(x, y, icon);
}

HICON CVeltaDlg::OnQueryDragIcon() { return icon; }

void CVeltaDlg::OnMenuSelect(UINT item, UINT flags, HMENU menu) { CDialog::OnMenuSelect(item, flags, menu); }
