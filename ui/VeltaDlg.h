// The main window: the program's only window and the owner of all working
// state (settings copies, the cue list, the run engine, the movie fields, the
// cue font, the MUTE button, the movie pane and the player).
//
// One class whose operations live in several folders: ui/ (construction,
// menus, colours, layout), cue/ (status lines, cue view controls, the cue file
// commands), run/ (run engine, keys, sliders), movie/ (movie commands, pane).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cue/CueList.h"
#include "movie/CDS.h"
#include "movie/dialog/CMovPan.h"
#include "platform/core/Afx.h"
#include "ui/OutputChoices.h"
#include "ui/OutputWindow.h"
#include "ui/RunState.h"

class CVeltaApp;
class RunLog;
struct RemoteControl;
struct RemoteCommand;
struct RemotePeer;
struct MidiEvent;
struct OscMessage;

// Posted to the main window by OnInitDialog when files were named on the
// command line.
inline constexpr UINT WM_OPENSTARTFILES = WM_APP + 2;
// Posted by the remote listeners' threads when commands wait in the inbox.
inline constexpr UINT WM_REMOTEINPUT = WM_APP + 12;
// The timer that paces the remote inbox's turns. The run engine's timer ids
// are ints (timerBase + 0..4), so an id above every int is never one of theirs.
inline constexpr UINT_PTR RemoteDrainTimerId = UINT_PTR{1} << 32;

class CVeltaDlg : public CDialog {
 public:
  // Builds the dialog object from the application's settings; the window
  // itself is made by DoModal (the program) or Create (tests).
  explicit CVeltaDlg(CVeltaApp& app);
  ~CVeltaDlg() override;

  // ---- application shell ----
  BOOL OnInitDialog() override;
  void OnOK() override;      // Enter never closes the window
  void OnCancel() override;  // nor does Escape
  BOOL PreTranslateMessage(MSG* msg) override;

  void OnSysCommand(UINT id, LPARAM lParam);
  void OnPaint();
  HICON OnQueryDragIcon();
  void OnMenuSelect(UINT item, UINT flags, HMENU menu);
  void OnClose();
  void OnSize(UINT type, int cx, int cy);
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind);
  void OnGetMinMaxInfo(MINMAXINFO* info);

  void ApplyDelimSel();
  void ApplyCntDwnSel();
  void ApplyFPSSel();
  void ApplyMovSizSel();
  void RefreshTimingMenu();

  void PlaceControls();
  void UpdateMinTrackSize();
  void OnMovieSize(UINT id);
  void PumpMessages();

  // Shows the cue file's controls (1021, 1005, 1002, 1009, 1010) exactly
  // while a cue file is loaded.
  void ShowCueControls();
  // Shows the movie's controls exactly while a movie is loaded: 1020 and
  // 1016, then UpdateMovieButton, then 1014, 1022, 1018 and 1017.
  void ShowMovieControls();
  // Greys "Shut Cue file" while no cue file is loaded and "Shut movie" while
  // no movie is loaded.
  void RefreshShutItems();

  // ---- cue script ----
  void OnCueFileCommand(UINT id);      // 32818..32820
  void OnDelimiterCommand(UINT id);    // 32780..32789
  bool LoadCueFile(const char* path);
  // What "Open Cue file" does once its dialog is confirmed with `path`.
  void OpenChosenCueFile(const char* path);
  void ClearCueList();
  void UpdateStatusTexts();
  void OnCueSpinDeltaPos(NMHDR* header, LRESULT* result);
  void OnFontSizeChange();
  void OnMuteButton();
  void ApplyTypedMoviePosition();
  void OnMovieTimeSetFocus();

  // ---- run engine ----
  void OnTimerButton();
  void OnTimer(UINT_PTR id);
  void OnCountdownCommand(UINT id);    // 32791..32800
  void OnFpsCommand(UINT id);          // 32808..32817
  bool IsCueRunnable();
  void StartCountdown();
  void StartCue();
  void ResetRun();
  void RetireTimers();
  void UpdateClock();
  void ShowCueText();
  void RefreshCueView();
  void UpdateTimerButton();
  void UpdateMovieButton();
  void OnGapCommand(UINT id);          // 32840..32841
  void ApplyGapSel();

  // ---- the movie's clock during a run (run/MovieClock.cpp) ----
  // The movie's position now, on the pipeline's clock; false when the player
  // cannot tell (or there is none).
  bool MoviePosition(double* seconds);
  // The start of the frame on screen; nullopt without a movie or a frame.
  std::optional<double> FramePosition();
  // The movie's clock now; when the player cannot tell, carried on from the
  // last position it told by the tick counter.
  double MovieTimeNow();
  // Whether the picture has reached `target` seconds: the frame on screen is
  // the one that holds it, or a later one.
  bool PictureReached(double target);
  // The delay to arm a timer with that is to fire when the movie's clock
  // reaches `target`; whoever it wakes looks at the picture again.
  UINT MovieWaitMs(double target);

  // ---- manual control ----
  void OnHScroll(UINT code, UINT pos, CWnd* bar);
  void OnMovieButton();
  void AfterCueFileChange();

  // ---- movie ----
  void OnMovieCommand(UINT id);        // 32824..32825
  // Moves the movie to `seconds` as a typed time does; false (and nothing
  // moves) outside the movie.
  bool ApplyMoviePosition(double seconds);
  // Every seek the window asks of the player (a step or the Timer moving to a
  // cue's start, the slider, a typed time): false when there is no player or
  // it refused. Blocks as long as the player's Seek waits (for a change still
  // under way, at most 1 s, and for a stopped player's new frame at most 3 s
  // more: platform/media/README.md), and meanwhile the window repaints.
  bool SeekMovie(double seconds);
  // Before a run, once the clock shows a cue, the player is asked to keep the
  // frames of the cues before and after it ready; the first times after an
  // open that waits as an open does, the window repainting.
  void KeepAdjacentCuesReady();
  // Escape's action; `reason` is what the run log says stopped a run.
  void StopByOperator(const char* reason);

  // ---- remote control (ui/Remote*.cpp) ----
  void StartRemote();
  // Closes the listeners, waiting for their threads (they end at once).
  void StopRemote();
  bool OpenOsc(std::uint16_t port, bool allAddresses);
  bool OpenMidi();
  void OnRemoteInput();                // WM_REMOTEINPUT
  void DrainRemoteInbox();
  void ReportRemoteDrops(bool more);
  // Runs one command as its key, button or menu command would; "ok" or
  // "error: why" (nothing changed then).
  std::string RunRemoteCommand(const RemoteCommand& command, const RemotePeer& from);
  void TakeMidiInput(const MidiEvent& event);
  void OnRemoteMenuCommand(UINT id);   // 32900..32949
  void RefreshRemoteMenu();
  void SendToRemote(const RemotePeer& to, const OscMessage& message);
  void PublishRemote(const OscMessage& message);
  void ReplyToRemote(const RemotePeer& to, const std::string& address, const std::string& result);
  void SendRemoteState(const RemotePeer& to);
  // Tells the subscribers what changed since they last heard; called by the
  // operations that change what the operator sees.
  void NoteRemoteState();

  // ---- script overview (ui/ScriptOverview.cpp) ----
  // A panel at the right of the window: a find field, a "go to" field and
  // every cue as a row, the current one selected. Hidden, it takes no room:
  // the rest of the layout is then exactly as without it.
  void CreateOverview();
  void ShowOverviewControls();
  int OverviewWidth() const;
  // Places the panel in a client area of `width` x `height`.
  void PlaceOverview(int width, int height);
  void RefreshOverviewRows();
  void RefreshOverviewSelection();
  void OnOverviewCommand();            // 32857: show or hide it
  void OnGoToCueCommand();             // 32858 and Ctrl+G: the "go to" field
  void OnOverviewPick();               // a click on a row
  // Enter in the find field, the "go to" field or the list; false when the
  // focus is on none of them.
  bool OnOverviewEnter();

  // ---- prompter output (ui/OutputMenu.cpp) ----
  // What the cue box shows goes through here, so the output shows the same
  // at the same moment: the text, dimmed while it is a cue still to come.
  void ShowInCueBox(const std::string& text, bool greyed);
  // The time left (or the countdown) as the clock shows it; empty: none.
  void ShowClockOnOutput(const std::string& clock);
  // The script's texts, which share one size on the output.
  void SendScriptToOutput();
  void BuildOutputMenu();
  void RefreshOutputMenu();
  void OpenOutput();
  void CloseOutput();
  void OnOutputCommand(UINT id);        // 32850..32856: show, mirror, flip, next, clock, margin, fit each
  void OnOutputScreenCommand(UINT id);  // 32860..32869
  void OnOutputSchemeCommand(UINT id);  // 32870..32874
  void OnOutputFontCommand(UINT id);    // 32875..32879

  // ---- files named on the command line ----
  // Opens them once the window is up (posted by OnInitDialog): the cue
  // file, then the movie, each as its dialog's OK would.
  void OnOpenStartFiles();
  bool OpenMovie(const char* path);
  bool WindowClosedDuringOpen() const;
  // What "Open movie" does once its dialog is confirmed with `path`.
  void OpenChosenMovie(const char* path);
  void ShutMovie();
  void RefreshMovieControls();
  void FitMovieToPane();

  // ---- state (names as the rest of Velta knows them) ----
  CVeltaApp& app;  // the settings' home for the length of the process

  HICON icon = nullptr;
  std::unique_ptr<CDS> player;
  CBitmapButton muteButton;
  CBrush whiteBrush;
  std::unique_ptr<CFont> cueFont;
  CMovPan moviePane;
  bool initDone = false;
  CueList cueList;
  char moviePath[256] = {};

  int DelimSel = 0;
  char delimiter = '|';
  int CntDwnSel = 0;
  int countdownSeconds = 0;
  int FPSSel = 0;
  double fps = 25.0;
  int MovSizSel = 0;
  int boxWidth = 0;
  int boxHeight = 0;
  int paneWidth = 0;
  int paneHeight = 0;
  int FntSizSel = 0;
  int minTrackWidth = 0;
  int minTrackHeight = 0;
  int AudioVolume = 0;
  bool Mute = false;

  RunState runState = RunState::Disabled;
  int timerBase = 0;
  bool freePlay = false;
  DWORD runStartTick = 0;
  DWORD markTick = 0;
  DWORD cueEndTick = 0;
  // A run with the movie playing follows the movie's clock: each cue begins
  // when the picture reaches cueMovieStart (its start point, or the previous
  // cue's end when it has none) and ends when it reaches cueMovieEnd; in
  // between two cues the run waits in a gap.
  bool movieLocked = false;
  bool inGap = false;
  double cueMovieStart = 0;
  double cueMovieEnd = 0;
  // The last movie position the player told, and the tick it was told at.
  double movieAnchorPosition = 0;
  DWORD movieAnchorTick = 0;
  // What the cue box shows in a gap: 0 nothing, 1 the next cue greyed with
  // the time until it begins. Stored with the settings.
  int GapSel = 0;
  // Why the next ResetRun ends a run, for the run log ("key", "button" ...);
  // null: a reset for any other reason.
  const char* runStopReason = nullptr;
  std::unique_ptr<RunLog> runLog;

  // Remote control: the settings as stored, and what is open.
  int OscListen = 0;
  int OscPort = 0;
  int OscNetwork = 0;
  int MidiListen = 0;
  std::string MidiMapText;
  std::unique_ptr<RemoteControl> remote;
  bool overviewShown = false;
  OutputChoices outputChoices;
  COutputWindow output{[this] { CloseOutput(); }};
  // What the output shows now, as the cue box has it.
  std::string cueBoxText;
  bool cueBoxGreyed = false;
  std::string cueBoxClock;

  int movieWidth = 0;
  int movieHeight = 0;
  double movieFps = 0.0;
  double movieDuration = 0.0;
  int videoWidth = 0;
  int videoHeight = 0;

 protected:
  const DispatchTable* GetDispatchTable() const override;

 private:
  // The submenu at `sub` of the menu bar's menu at `top` (positions in
  // resources/ResourceIds.h); nullptr before the menu is attached.
  CMenu* SubMenu(int top, int sub) const;
  void BuildDelimiterMenu();
  void BuildCountdownMenu();
  void BuildMovieSizeMenu();
  void FillFontSizeList();
  void SetTrackbar(int id, int max, int pos);
  void CreateMuteButton();
  void CreateMoviePane();
  void RestoreWindowRect();

  // ---- engine helpers ----
  // Sets the current cue's movie times when a chained cue begins.
  void EnterCueOnMovie(const CueRecord& cue);
  // Waits in a gap until the picture reaches cueMovieStart.
  void WaitForPicture();
  void ShowGap(const CueRecord& cue);
  void ArmFreePlayRefresh();
  void BeginRunLog();
  void LogCueShown();
  void LogRunStop(std::optional<double> framePosition);

  // ---- engine: manual control helpers ----
  void StepCue(int next);
  void ShowRendererInfo();
  void ChooseRenderer(UINT key);
};
