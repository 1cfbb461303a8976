// Colours and painting of the main window: the cue text box black on white
// although it is read-only (grey on white while it shows the next cue in a
// gap), and the icon painted when minimised.
#include "resources/ResourceIds.h"
#include "ui/VeltaDlg.h"

namespace {
constexpr COLORREF GapTextColor = RGB(128, 128, 128);
}  // namespace

HBRUSH CVeltaDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (control != nullptr && control->GetDlgCtrlID() == IDC_CUE_TEXT) {
    SetBkColor(dc, RGB(255, 255, 255));
    const bool nextCueShown = runState == RunState::Running && inGap && GapSel == 1;
    SetTextColor(dc, nextCueShown ? GapTextColor : RGB(0, 0, 0));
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
