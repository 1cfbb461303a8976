// Construction, the two keys that must not end the dialog, and the close.
#include "ui/VeltaDlg.h"

#include <cstring>

#include "app/SettingRules.h"
#include "app/VeltaApp.h"
#include "cue/SettingTables.h"
#include "movie/PlayerFactory.h"
#include "resources/ResourceIds.h"
#include "run/RunLog.h"
#include "ui/RemoteControl.h"

CVeltaDlg::CVeltaDlg(CVeltaApp& application) : CDialog(IDD_VELTA_DIALOG, nullptr), app(application) {
  icon = LoadIcon(IDR_MAINFRAME);
  std::memset(cueList.path, 0, sizeof cueList.path);
  std::memset(moviePath, 0, sizeof moviePath);
  initDone = false;
  cueFont = std::make_unique<CFont>();

  // The application object checked the stored indices when it read them;
  // they are checked again here because the tables must never be read
  // outside their bounds, whoever set the application's copies.
  FntSizSel = ValidIndexOr(app.FntSizSel, FontSizeCount, 2);
  DelimSel = ValidIndexOr(app.DelimSel, DelimiterCount, 0);
  CntDwnSel = ValidIndexOr(app.CntDwnSel, CountdownCount, 1);
  FPSSel = ValidIndexOr(app.FPSSel, FpsCount, 1);
  AudioVolume = app.AudioVolume;
  Mute = app.Mute;
  MovSizSel = ValidIndexOr(app.MovSizSel, MovieSizeCount, 1);
  GapSel = ValidIndexOr(app.GapSel, GapDisplayCount, DefaultGapSel);
  OscListen = app.OscListen;
  OscPort = app.OscPort;
  OscNetwork = app.OscNetwork;
  MidiListen = app.MidiListen;
  MidiMapText = app.MidiMap;
  outputChoices = app.Output;
  outputChoices.scheme = ValidIndexOr(outputChoices.scheme, OutputSchemeCount, OutputChoices{}.scheme);
  outputChoices.font = ValidIndexOr(outputChoices.font, OutputFontCount, OutputChoices{}.font);

  boxWidth = boxHeight = MovieSizeTable[MovSizSel];
  delimiter = DelimiterChars[DelimSel];
  countdownSeconds = CountdownTable[CntDwnSel];
  fps = static_cast<double>(FpsTable[FPSSel]);

  cueFont->CreatePointFont(FontSizeTable[FntSizSel], "Arial", nullptr);

  runState = RunState::Disabled;
  timerBase = 0;
  paneWidth = boxWidth;
  paneHeight = boxHeight;

  // A first estimate of the minimum tracking size, for the WM_GETMINMAXINFO
  // messages that come before OnInitDialog measures the real one.
  minTrackWidth = 2 * GetSystemMetrics(SM_CXEDGE) + 2 * GetSystemMetrics(SM_CXFRAME) + boxWidth + 375;
  minTrackHeight = 2 * GetSystemMetrics(SM_CYEDGE) + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
                   GetSystemMetrics(SM_CYCAPTION) + boxHeight + 181;

  player = MakeWindowlessPlayer();
  freePlay = false;
  runLog = std::make_unique<RunLog>(RunLogFolder());
}

CVeltaDlg::~CVeltaDlg() {
  StopRemote();
  // A window still up (a modeless dialog that was never closed) goes first,
  // while the pane, the buttons and the player it uses still exist.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CVeltaDlg::OnOK() {}

void CVeltaDlg::OnCancel() {}

void CVeltaDlg::OnClose() {
  // A run still going ends with the window; its log says so.
  if (runState == RunState::Countdown || runState == RunState::Running) {
    runStopReason = "window closed";
    LogRunStop(FramePosition());
  }
  ClearCueList();

  WINDOWPLACEMENT placement;
  placement.length = sizeof placement;
  GetWindowPlacement(&placement);
  app.WinPosLeft = placement.rcNormalPosition.left;
  app.WinPosTop = placement.rcNormalPosition.top;
  app.WinPosRight = placement.rcNormalPosition.right;
  app.WinPosBottom = placement.rcNormalPosition.bottom;

  app.FntSizSel = FntSizSel;
  app.DelimSel = DelimSel;
  app.CntDwnSel = CntDwnSel;
  app.FPSSel = FPSSel;
  app.AudioVolume = AudioVolume;
  app.Mute = Mute;
  app.MovSizSel = MovSizSel;
  app.GapSel = GapSel;
  // The listeners stop before the window goes: nothing posts to it after.
  StopRemote();
  app.OscListen = OscListen;
  app.OscNetwork = OscNetwork;
  app.MidiListen = MidiListen;
  app.MidiMap = MidiMapText;
  app.Output = outputChoices;
  app.OverviewShown = overviewShown;
  // The output goes with the main window; whether it was up is kept above,
  // so that it opens again at the next start.
  output.Close();

  // The player goes before the window: a video sink still drawing into the
  // pane's native window after that window is gone makes the X server refuse
  // the drawing, and Xlib's default answer to that ends the whole program
  // before the settings are written.
  player.reset();

  // The default close of a dialog is a cancel, which does nothing here; the
  // window is destroyed explicitly, which ends the modal loop and kills the
  // run engine's timers with it.
  CDialog::OnClose();
  DestroyWindow();

  cueFont.reset();
}
