// Which controls show, by what is loaded: the cue controls while a cue file
// is, the movie controls while a movie is.
#include "resources/ResourceIds.h"
#include "ui/VeltaDlg.h"

namespace {

void ShowControl(CWnd* dialog, int id, bool show) {
  if (CWnd* control = dialog->GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

void CVeltaDlg::ShowCueControls() {
  const bool loaded = CueFileLoaded(cueList);
  for (int id : {IDC_CUE_STATUS, IDC_CUE_TEXT, IDC_CUE_SPIN, IDC_FONT_SIZE, IDC_FONT_SIZE_LABEL}) {
    ShowControl(this, id, loaded);
  }
}

void CVeltaDlg::ShowMovieControls() {
  const bool loaded = moviePath[0] != '\0';
  ShowControl(this, IDC_MOVIE_STATUS, loaded);
  ShowControl(this, IDC_MOVIE_PANE, loaded);
  UpdateMovieButton();
  for (int id : {IDC_MOVIE_POS, IDC_MOVIE_TIME, IDC_MUTE, IDC_VOLUME}) {
    ShowControl(this, id, loaded);
  }
}

void CVeltaDlg::RefreshShutItems() {
  CMenu* menu = GetMenu();
  if (menu == nullptr) return;
  menu->EnableMenuItem(ID_CUE_SHUT, MF_BYCOMMAND | (CueFileLoaded(cueList) ? MF_ENABLED : MF_GRAYED));
  menu->EnableMenuItem(ID_MOVIE_SHUT, MF_BYCOMMAND | (moviePath[0] != '\0' ? MF_ENABLED : MF_GRAYED));
}
