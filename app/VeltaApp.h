// The application object: the settings for the length of the
// process, and the program's start and end around the one main dialog.
//
// The settings live in section "Params" of the store for registry key
// "Velta" and the executable's name (ProfileStore.h). They are read once at
// start and written once at exit; the dialog copies the ones it works with at
// construction and copies them back when it closes. The two paths skip the
// dialog: the open commands write them straight into this object.
//
// The thirteen values are written as one set, so that a crash during the
// write leaves the old set or the new one, never a mix. When they cannot be
// written, or the file cannot even be read at start (so that the defaults
// are used and nothing will be saved), the operator is told once in a
// message box, with the file's path and the reason, and the same text goes
// to standard error.
#pragma once

#include <string>

#include "cue/SettingTables.h"
#include "platform/core/CWinApp.h"
#include "platform/remote/MidiMap.h"
#include "platform/remote/RemoteDefaults.h"
#include "ui/OutputChoices.h"

class CVeltaApp : public CWinApp {
 public:
  CVeltaApp() : CWinApp(nullptr) {}

  // The whole run: settings in, the main dialog run modally, FALSE so that
  // the framework goes straight on to ExitInstance.
  BOOL InitInstance() override;
  // Writes the settings; then the base class's end.
  int ExitInstance() override;

  // Reads every setting with its default. An index outside its table falls
  // back to the default, and a path that does not fit its 256-byte buffer is
  // dropped, so nothing later can read past a table or a buffer.
  void ReadSettings();
  // Writes every setting (Mute as 0 or 1) in one replacement of the
  // file. False when they could not be written (ProfileProblem says why).
  bool WriteSettings();
  // At start: when the settings file exists but cannot be read, says so and
  // what to do. At exit: says that the settings could not be saved.
  void ReportUnreadableSettings();
  void ReportUnsavedSettings();
  // The prompter output's and the overview's settings, within the same set.
  void ReadOutputSettings();
  void WriteOutputSettings();

  // ---- the settings, named as they are stored ----
  int FntSizSel = 2;
  int DelimSel = 0;
  int CntDwnSel = 1;
  int FPSSel = 1;
  int WinPosLeft = -1;
  int WinPosTop = -1;
  int WinPosRight = -1;
  int WinPosBottom = -1;
  char LastTextPath[256] = {};
  char LastMoviePath[256] = {};
  int AudioVolume = 10000;
  bool Mute = false;
  int MovSizSel = 1;
  int GapSel = DefaultGapSel;  // what a run's gaps show (cue/SettingTables.h)
  // Remote control (platform/remote/RemoteDefaults.h, platform/remote/MidiMap.h).
  int OscListen = 0;              // listen for OSC at start
  int OscPort = DefaultOscPort;   // 1..65535
  int OscNetwork = 0;             // on every address (else 127.0.0.1 only)
  int MidiListen = 0;             // open the MIDI input at start
  std::string MidiMap = MidiMap::Default().Text();
  // The prompter output's choices (keys "Output..."), and whether the script
  // overview is shown (key "OverviewShown").
  OutputChoices Output;
  bool OverviewShown = false;

  // Files named on the command line, opened once the window is up (empty:
  // none). Full paths, as the open dialogs give them.
  std::string StartCueFile;
  std::string StartMovie;
  // --osc PORT / --osc-any PORT: listen for OSC for this run (-1: as the
  // settings say). Not saved.
  int StartOscPort = -1;
  bool StartOscAnyAddress = false;
};
