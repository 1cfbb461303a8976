// Drives the main window as an operator would, on the headless backend with
// its virtual clock, and reads back what the window shows.
//
//   DialogDriver ui;                 // backend, resources, players, settings folder
//   ui.app.CntDwnSel = 0;            // settings the dialog starts from
//   ui.Start();                      // builds the dialog (modeless) and shows it
//   ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D5 One|D5 Two"));
//   ui.Click(IDC_TIMER);
//   ui.Advance(5000);
//   EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
//
// Every action goes in as injected input (through the message queue and the
// dialog's keyboard filter) and is followed by RunPending, so its effects are
// visible when the call returns; an action the window refuses (a hidden or
// grey control, a grey menu item) returns false. Message boxes are answered
// OK and kept; file dialogs are answered by OpenCueFile / OpenMovieFile or
// cancelled. Settings go to a scratch XDG_CONFIG_HOME.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/VeltaApp.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "tests/testing/RecordingPlayer.h"
#include "tests/testing/ScratchFolder.h"
#include "ui/VeltaDlg.h"

class DialogDriver {
 public:
  DialogDriver();
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // ---- life ----
  // Builds the dialog from `app` (as the program's start does after reading
  // the settings) and shows it; false when the window could not be made.
  bool Start();
  // The caption's close box: OnClose copies the settings back into `app`
  // and the window goes.
  bool Close();
  bool IsOpen() const;

  // ---- the operator's input ----
  bool ChooseMenu(UINT id);
  bool KeyDown(UINT key);
  bool KeyUp(UINT key);
  bool PressKey(UINT key);
  // Ctrl+Shift+key, pressed and released in order.
  bool PressCtrlShift(UINT key);
  bool Click(int id);
  bool MoveSlider(int id, int position);
  bool ClickSpin(int delta);
  bool SelectFontSize(int index);
  bool Focus(int id);
  bool Type(int id, const std::string& text);
  // "Open Cue file" answered with `path` (nullopt: the dialog is cancelled).
  bool OpenCueFile(const std::optional<std::string>& path);
  // "Open movie" answered with `path`.
  bool OpenMovieFile(const std::string& path);
  // Time passes: everything queued runs, then every timer due within ms fires.
  void Advance(DWORD ms);
  void RunPending();

  // ---- what the window shows ----
  HWND Item(int id) const;
  std::string Text(int id) const;
  bool Visible(int id) const;
  bool Enabled(int id) const;
  int SliderPos(int id) const;
  int SpinPos() const;
  // The Cue file, Movie file ... items, by command id.
  bool MenuChecked(UINT id) const;
  bool MenuEnabled(UINT id) const;
  // Captions of the items of submenu `sub` of top-level menu `top`.
  std::vector<std::string> MenuItemTexts(int top, int sub) const;
  // Texts of the message boxes shown since the start (or the last Clear).
  std::vector<std::string> MessageBoxTexts() const;
  std::string LastMessageBox() const;
  void ClearMessageBoxes();
  // The records of the last run's log (RunLog.h), once all are written;
  // empty when no run has begun. The logs go to a scratch XDG_STATE_HOME.
  std::vector<std::string> RunLogRecords() const;
  // Milliseconds of the virtual clock since the driver was made.
  std::uint64_t Elapsed() const;

  // ---- parts a test may reach into ----
  ScratchFolder files;       // cue files and the settings folder live here
  HeadlessBackend backend;
  std::shared_ptr<PlayerScript> players;
  CVeltaApp app;
  std::unique_ptr<CVeltaDlg> dlg;

 private:
  bool Settle(bool accepted);

  std::unique_ptr<RecordingPlayersInstalled> playersInstalled_;
  std::optional<std::string> previousConfigHome_;
  std::optional<std::string> previousStateHome_;
  std::uint64_t startTime_ = 0;
  std::size_t boxesSeen_ = 0;
};
