// A dialog with one control of every kind the Qt backend draws, made
// modelessly from a test template, that records what reaches it: commands,
// scroll and spin notifications, sizes, closes, the keys its
// PreTranslateMessage sees (consuming those it is told to), focus
// notifications of its edit, and the pane's paints.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Afx.h"

constexpr UINT kControlsDialogId = 950;
constexpr UINT kControlsMenuId = 951;
constexpr UINT kControlsIconId = 952;
constexpr UINT kControlsBitmapId = 953;
constexpr UINT kAboutItem = 0x0010;

// Controls of the template.
constexpr int kCueText = 1005;    // multi-line, read-only, white
constexpr int kTimeEdit = 1022;   // single-line, typed into
constexpr int kStatus = 1021;     // a static with two lines
constexpr int kSizes = 1009;      // a drop-down list
constexpr int kStart = 1012;      // a push button
constexpr int kVolume = 1017;     // a trackbar 0..10000
constexpr int kSpin = 1002;       // a horizontal up-down 1..5
// Made at run time.
constexpr int kPane = 1016;       // owner-drawn static with sunken edges
constexpr int kMute = 1018;       // owner-drawn bitmap button

// Menu commands: File > Open (32818), File > Close (32820, grey at start),
// Size > Small / Large (32827, 32828, Small ticked).
constexpr UINT kOpenCommand = 32818;
constexpr UINT kCloseCommand = 32820;
constexpr UINT kSmallCommand = 32827;
constexpr UINT kLargeCommand = 32828;

// Registers the template, menu, icon and bitmap; clears them again.
class ControlsResources {
 public:
  ControlsResources();
  ~ControlsResources();
  ControlsResources(const ControlsResources&) = delete;
  ControlsResources& operator=(const ControlsResources&) = delete;
};

// The pane: an owner-drawn static that counts its paints.
class PaneWindow : public CStatic {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) ++paints;
    return CStatic::WindowProc(message, wParam, lParam);
  }
  int paints = 0;
};

class ControlsDialog : public CDialog {
 public:
  struct Scroll {
    UINT code;
    UINT pos;
    HWND bar;
  };

  ControlsDialog() : CDialog(kControlsDialogId) {}
  // Made and shown at 100, 80 (window rectangle), 700 x 500.
  BOOL CreateShown();
  HWND Item(int id) const;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override {}

  std::vector<UINT> commands;              // WM_COMMAND ids (menus and buttons)
  std::vector<UINT> editNotifications;     // EN_ codes from kTimeEdit
  std::vector<Scroll> scrolls;             // WM_HSCROLL
  std::vector<int> spinDeltas;             // UDN_DELTAPOS deltas asked
  bool refuseSpin = false;
  std::vector<SIZE> sizes;                 // WM_SIZE client sizes
  std::vector<UINT> systemCommands;        // WM_SYSCOMMAND ids
  int closes = 0;
  int timerTicks = 0;                      // WM_TIMER of any id
  std::vector<std::pair<UINT, WPARAM>> keys;  // WM_KEYDOWN / WM_KEYUP seen by PreTranslateMessage
  std::set<WPARAM> consumedKeys;           // key downs it consumes
  std::string timeTextAtEnter;             // the time edit's text when Enter came
  std::function<void(ControlsDialog&, WPARAM)> onKeyDown;  // run for each key down it sees
  std::pair<bool, bool> keyStateAtF1;      // Ctrl and Shift held when F1 came
  POINT minTrackSize{600, 400};
  PaneWindow pane;
  CBitmapButton mute;

 protected:
  const DispatchTable* GetDispatchTable() const override;

 private:
  void OnCommandRange(UINT id);
  void OnStart();
  void OnMute();
  void OnEditSetFocus();
  void OnEditKillFocus();
  void OnSpin(NMHDR* header, LRESULT* result);
  void OnHScroll(UINT code, UINT pos, HWND bar);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  void OnTimer(UINT_PTR id);
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind);

  CBrush white_;
};
