// Which handler each message of the main window goes to, in the order of the
// entries (the first match wins; what none matches goes to the dialog's
// default processing).
#include "resources/ResourceIds.h"
#include "ui/VeltaDlg.h"

// Built on the first call and then shared by all windows of this class. That works because the
// entries hold pointers to member functions and no particular window.
const DispatchTable* CVeltaDlg::GetDispatchTable() const {
  // The base table is asked for with the class name spelled out: a plain virtual call would come
  // back into this function while its static is still being built. Since the first match wins, a
  // command id inside one of the ranges never reaches an entry further down, so a special case has
  // to stand above the range that contains it. One control may have several entries when their
  // notification codes differ, as IDC_MOVIE_TIME does for gaining and losing the focus.
  static const DispatchTable table(CDialog::GetDispatchTable(), {
      WmSysCommand(&CVeltaDlg::OnSysCommand),
      WmPaint(&CVeltaDlg::OnPaint),
      WmQueryDragIcon(&CVeltaDlg::OnQueryDragIcon),
      WmMenuSelect(&CVeltaDlg::OnMenuSelect),
      CommandRange(ID_CUE_OPEN, ID_CUE_SHUT, &CVeltaDlg::OnCueFileCommand),
      CommandRange(ID_MOVIE_OPEN, ID_MOVIE_SHUT, &CVeltaDlg::OnMovieCommand),
      CommandRange(ID_DELIM_FIRST, ID_DELIM_LAST, &CVeltaDlg::OnDelimiterCommand),
      CommandRange(ID_COUNTDOWN_FIRST, ID_COUNTDOWN_LAST, &CVeltaDlg::OnCountdownCommand),
      CommandRange(ID_FPS_FIRST, ID_FPS_LAST, &CVeltaDlg::OnFpsCommand),
      CommandRange(ID_GAP_FIRST, ID_GAP_LAST, &CVeltaDlg::OnGapCommand),
      CommandRange(ID_MOVSIZE_FIRST, ID_MOVSIZE_LAST, &CVeltaDlg::OnMovieSize),
      CommandRange(ID_OUTPUT_SHOW, ID_OUTPUT_FIT_EACH, &CVeltaDlg::OnOutputCommand),
      Command(ID_OVERVIEW_SHOW, &CVeltaDlg::OnOverviewCommand),
      Command(ID_GOTO_CUE, &CVeltaDlg::OnGoToCueCommand),
      ControlNotify(LBN_SELCHANGE, IDC_OVERVIEW_LIST, &CVeltaDlg::OnOverviewPick),
      CommandRange(ID_OUTPUT_SCREEN_FIRST, ID_OUTPUT_SCREEN_LAST, &CVeltaDlg::OnOutputScreenCommand),
      CommandRange(ID_OUTPUT_SCHEME_FIRST, ID_OUTPUT_SCHEME_LAST, &CVeltaDlg::OnOutputSchemeCommand),
      CommandRange(ID_OUTPUT_FONT_FIRST, ID_OUTPUT_FONT_LAST, &CVeltaDlg::OnOutputFontCommand),
      Notify(UDN_DELTAPOS, IDC_CUE_SPIN, &CVeltaDlg::OnCueSpinDeltaPos),
      ControlNotify(CBN_SELCHANGE, IDC_FONT_SIZE, &CVeltaDlg::OnFontSizeChange),
      Clicked(IDC_TIMER, &CVeltaDlg::OnTimerButton),
      Clicked(IDC_MUTE, &CVeltaDlg::OnMuteButton),
      Clicked(IDC_PLAY, &CVeltaDlg::OnMovieButton),
      WmClose(&CVeltaDlg::OnClose),
      WmSize(&CVeltaDlg::OnSize),
      WmCtlColor(&CVeltaDlg::OnCtlColor),
      WmGetMinMaxInfo(&CVeltaDlg::OnGetMinMaxInfo),
      WmHScroll(&CVeltaDlg::OnHScroll),
      WmTimer(&CVeltaDlg::OnTimer),
      ControlNotify(EN_SETFOCUS, IDC_MOVIE_TIME, &CVeltaDlg::OnMovieTimeSetFocus),
      ControlNotify(EN_KILLFOCUS, IDC_MOVIE_TIME, &CVeltaDlg::ApplyTypedMoviePosition),
      Message(WM_OPENSTARTFILES, &CVeltaDlg::OnOpenStartFiles),
      CommandRange(ID_REMOTE_FIRST, ID_REMOTE_LAST, &CVeltaDlg::OnRemoteMenuCommand),
      Message(WM_REMOTEINPUT, &CVeltaDlg::OnRemoteInput),
  });
  // The table is static, so the pointer stays valid after the return and the caller must not
  // delete it.
  return &table;
}
