// Building the main window: menus, controls, the movie pane and the first
// layout, in the order the rest of the window relies on.
#include <cstdio>
#include <string>

#include "app/SettingRules.h"
#include "app/VeltaApp.h"
#include "cue/SettingTables.h"
#include "resources/ResourceIds.h"
#include "ui/VeltaDlg.h"

BOOL CVeltaDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // The About item at the end of the system menu.
  const std::string about = LoadString(IDS_ABOUTBOX);
  if (!about.empty()) {
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
      systemMenu->AppendMenu(MF_SEPARATOR);
      systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about.c_str());
    }
  }

  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  // The window owns its menu from now on and destroys it with itself.
  CMenu menu;
  if (menu.LoadMenu(IDR_MAINMENU)) {
    SetMenu(&menu);
    menu.Detach();
  }

  RestoreWindowRect();

  whiteBrush.CreateSolidBrush(RGB(255, 255, 255));

  FillFontSizeList();

  BuildDelimiterMenu();
  ApplyDelimSel();
  BuildCountdownMenu();
  ApplyCntDwnSel();
  BuildMovieSizeMenu();
  ApplyMovSizSel();
  ApplyGapSel();
  ApplyFPSSel();

  SetTrackbar(IDC_VOLUME, 10000, AudioVolume);
  SetTrackbar(IDC_CUE_PROGRESS, 1000, 0);
  SetTrackbar(IDC_MOVIE_POS, 1000, 0);

  CreateMuteButton();
  CreateMoviePane();
  CreateOverview();
  if (player) player->AttachWindow(moviePane.m_hWnd);
  moviePane.owner = this;

  GetDlgItem(IDC_CUE_TEXT)->SetFont(cueFont.get(), TRUE);

  AfterCueFileChange();

  PlaceControls();
  PumpMessages();
  UpdateMinTrackSize();

  ShowCueControls();
  ShowMovieControls();
  // The stored window rectangle already holds a panel that was shown.
  overviewShown = app.OverviewShown;
  ShowOverviewControls();
  if (CMenu* bar = GetMenu()) {
    bar->CheckMenuItem(ID_OVERVIEW_SHOW, MF_BYCOMMAND | (overviewShown ? MF_CHECKED : MF_UNCHECKED));
  }
  UpdateMinTrackSize();
  if (overviewShown) {
    // A window stored without room for the panel (a first start, settings
    // edited by hand) grows to hold it beside the rest.
    RECT window;
    GetWindowRect(&window);
    if (window.Width() < minTrackWidth) {
      SetWindowPos(nullptr, 0, 0, minTrackWidth, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
  }
  PlaceControls();

  BuildOutputMenu();
  if (outputChoices.open) OpenOutput();

  Invalidate(TRUE);
  // Only from here on does OnSize lay the controls out: the size messages of
  // the steps above leave the layout PlaceControls made.
  initDone = true;
  StartRemote();
  // Files named on the command line open from the loop, with the window
  // shown, so that their messages stand in front of it.
  if (!app.StartCueFile.empty() || !app.StartMovie.empty()) PostMessage(WM_OPENSTARTFILES);
  return TRUE;
}

void CVeltaDlg::RestoreWindowRect() {
  if (!IsRestorableWindowRect(app.WinPosLeft, app.WinPosTop, app.WinPosRight, app.WinPosBottom,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
    return;
  }
  WINDOWPLACEMENT placement;
  placement.length = sizeof placement;
  GetWindowPlacement(&placement);
  placement.rcNormalPosition = RECT{app.WinPosLeft, app.WinPosTop, app.WinPosRight, app.WinPosBottom};
  SetWindowPlacement(&placement);
}

// The sizes in points with one decimal: 40.0, 30.0, 20.0, 15.0, 10.0, 5.0.
void CVeltaDlg::FillFontSizeList() {
  CWnd* list = GetDlgItem(IDC_FONT_SIZE);
  list->SendMessage(CB_RESETCONTENT);
  for (int i = 0; i < static_cast<int>(FontSizeCount); ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", FontSizeTable[i] / 10, FontSizeTable[i] % 10);
    list->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  }
  list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(FntSizSel));
}

// A trackbar's range 0..max and its position, redrawn.
void CVeltaDlg::SetTrackbar(int id, int max, int pos) {
  CWnd* bar = GetDlgItem(id);
  bar->SendMessage(TBM_SETRANGEMIN, FALSE, 0);
  bar->SendMessage(TBM_SETRANGEMAX, TRUE, max);
  bar->SendMessage(TBM_SETPOS, TRUE, pos);
}

// The MUTE button shows one bitmap: speaker crossed out while muted, with
// sound waves otherwise. The volume slider's enabled state is the button
// handler's business alone.
void CVeltaDlg::CreateMuteButton() {
  muteButton.Create("MUTE", WS_CHILD | BS_OWNERDRAW | BS_BITMAP, RECT{100, 100, 200, 200}, this, IDC_MUTE);
  muteButton.LoadBitmaps(Mute ? IDB_MUTE_ON : IDB_MUTE_OFF);
}

// The pane takes no mouse or keyboard input; its sunken frame comes with the
// next placement.
void CVeltaDlg::CreateMoviePane() {
  moviePane.Create("Movie Pane", WS_CHILD | SS_OWNERDRAW, RECT{0, 0, 100, 100}, this, IDC_MOVIE_PANE);
  moviePane.ModifyStyleEx(0, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
  moviePane.EnableWindow(FALSE);
}
