// The main window lays its controls out itself, in client pixels: on the left
// a fixed top row, the cue status line and the cue text box, which takes all
// the remaining room; on the right a column as wide as the movie box, flush
// right and centred vertically, holding the movie status, the transport row,
// the pane, and the mute and volume row.
//
// Example, movie box Medium (W = H = 320, pane at full height) in a client
// area of 695 x 501, the smallest the window allows: the right column starts
// at x0 = 695 - 320 - 10 = 365, 10 pixels right of the progress bar's right
// edge (355), and spans Hp + 119 = 439 pixels from
// y0 = (501 - 62) / 2 - 439 / 2 + 52 = 219 - 219 + 52 = 52, 10 pixels below
// the top row, to 491, 10 pixels above the bottom.
#include <algorithm>

#include "cue/SettingTables.h"
#include "resources/ResourceIds.h"
#include "ui/VeltaDlg.h"

namespace {

// Places a control without changing the z-order. Divisions in the callers
// are integer divisions truncating toward zero; negative sizes (a client
// area smaller than the layout) end up as empty controls.
void Place(CWnd* dialog, int id, int x, int y, int width, int height) {
  if (CWnd* control = dialog->GetDlgItem(id)) control->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
}

}  // namespace

void CVeltaDlg::PlaceControls() {
  RECT client;
  GetClientRect(&client);
  // The overview panel, when shown, takes the right of the client area; the
  // rest is laid out in what is left, as if the window were that much narrower.
  PlaceOverview(client.Width(), client.Height());
  const int CW = client.Width() - OverviewWidth();
  const int CH = client.Height();
  const int W = boxWidth;
  const int Hp = paneHeight;

  // Top row.
  Place(this, IDC_FONT_SIZE_LABEL, 10, 10, 50, 32);
  if (CWnd* list = GetDlgItem(IDC_FONT_SIZE)) {
    // The list keeps its own size, centred in the 50 x 32 box at 65, 10.
    RECT rect;
    list->GetWindowRect(&rect);
    const int w = rect.Width();
    const int h = rect.Height();
    list->SetWindowPos(nullptr, 65 + (50 - w) / 2, 10 + (32 - h) / 2, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  }
  Place(this, IDC_TIMER, 125, 10, 100, 32);
  Place(this, IDC_CUE_PROGRESS, 235, 10, 120, 32);
  Place(this, IDC_CLOCK, 360, 10, 70, 32);

  // Left column.
  Place(this, IDC_CUE_SPIN, 10, 52, 32, 32);
  Place(this, IDC_CUE_STATUS, 52, 52, CW - W - 72, 30);
  Place(this, IDC_CUE_TEXT, 10, 87, CW - W - 30, CH - 97);

  // Right column.
  const int x0 = CW - W - 10;
  const int y0 = (CH - 62) / 2 - (Hp + 119) / 2 + 52;
  Place(this, IDC_MOVIE_STATUS, x0, y0, W, 30);
  Place(this, IDC_PLAY, x0, y0 + 35, 50, 32);
  Place(this, IDC_MOVIE_POS, x0 + 60, y0 + 35, W - 135, 32);
  Place(this, IDC_MOVIE_TIME, x0 + W - 70, y0 + 35, 70, 32);
  Place(this, IDC_MOVIE_PANE, x0, y0 + 77, W, Hp);
  Place(this, IDC_MUTE, x0, y0 + Hp + 87, 32, 32);
  Place(this, IDC_VOLUME, x0 + 42, y0 + Hp + 87, W - 42, 32);
}

// Re-lays only what depends on the client size: the cue text box and the
// right column, with the pane centred in the column at its own width. The
// top row, the spinner and the cue status line keep their places.
void CVeltaDlg::OnSize(UINT type, int cx, int cy) {
  if (initDone) {
    RECT client;
    GetClientRect(&client);
    const int L = client.left;
    const int T = client.top;
    PlaceOverview(client.Width(), client.Height());
    const int R = client.right - OverviewWidth();
    const int B = client.bottom;
    const int W = boxWidth;
    const int Wp = paneWidth;
    const int Hp = paneHeight;

    Place(this, IDC_CUE_TEXT, L + 10, T + 87, R - W - L - 30, B - T - 97);

    const int x0 = R - W - 10;
    const int y0 = (B + T + 42) / 2 - (Hp + 119) / 2;
    Place(this, IDC_MOVIE_STATUS, x0, y0, W, 30);
    Place(this, IDC_PLAY, x0, y0 + 35, 50, 32);
    Place(this, IDC_MOVIE_POS, x0 + 60, y0 + 35, W - 135, 32);
    Place(this, IDC_MOVIE_TIME, x0 + W - 70, y0 + 35, 70, 32);
    Place(this, IDC_MOVIE_PANE, x0 + (W - Wp) / 2, y0 + 77, Wp, Hp);
    Place(this, IDC_MUTE, x0, y0 + Hp + 87, 32, 32);
    Place(this, IDC_VOLUME, x0 + 42, y0 + Hp + 87, W - 42, 32);
  }
  CDialog::OnSize(type, cx, cy);
}

// The smallest client area is H + 181 pixels high, which holds the right
// column with the pane at full box height, and reaches W + 20 pixels beyond
// the right edge of the progress bar, which keeps the right column 10 pixels
// clear of the top row. With the bar where PlaceControls puts it (right edge
// at 355) that is a client width of W + 375: 695 x 501 for Medium.
void CVeltaDlg::UpdateMinTrackSize() {
  CWnd* progress = GetDlgItem(IDC_CUE_PROGRESS);
  if (m_hWnd == nullptr || progress == nullptr) return;
  RECT window;
  GetWindowRect(&window);
  RECT client;
  GetClientRect(&client);
  ClientToScreen(&client);
  RECT bar;
  progress->GetWindowRect(&bar);
  minTrackHeight = boxHeight + (window.Height() - client.Height()) + 181;
  minTrackWidth = boxWidth + window.Width() - (client.right - bar.right) + 20 + OverviewWidth();
}

void CVeltaDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  info->ptMinTrackSize.x = minTrackWidth;
  info->ptMinTrackSize.y = minTrackHeight;
  CDialog::OnGetMinMaxInfo(info);
}

void CVeltaDlg::OnMovieSize(UINT id) {
  // Only the four items of the menu stand for a size; the rest of the
  // command range has no entry in the table.
  if (id < ID_MOVSIZE_FIRST || id >= ID_MOVSIZE_FIRST + MovieSizeCount) return;
  MovSizSel = static_cast<int>(id - ID_MOVSIZE_FIRST);
  ApplyMovSizSel();

  // The window only grows here; a smaller box leaves it as large as it was.
  RECT window;
  GetWindowRect(&window);
  if (window.Width() < minTrackWidth || window.Height() < minTrackHeight) {
    SetWindowPos(nullptr, 0, 0, std::max<int>(window.Width(), minTrackWidth),
                 std::max<int>(window.Height(), minTrackHeight), SWP_NOMOVE | SWP_NOZORDER);
  }

  if (moviePath[0] != '\0' && player) {
    FitMovieToPane();
    player->SetVideoSize(videoWidth, videoHeight);
  }

  PlaceControls();
  PumpMessages();
  // OnSize centres the fitted pane.
  RECT client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
  Invalidate(TRUE);
}

// Runs every message waiting in the thread's queue, for any window, without
// the dialog's keyboard handling. A WM_QUIT taken here is put back for the
// loop that owns it.
void CVeltaDlg::PumpMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}
