// One window of the model: everything the core knows about it. Reached only
// through WindowTable::Find on the window's own thread; never keep a pointer
// to a record across a call that may run a window procedure (it may destroy
// the window).
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ControlState.h"
#include "platform/core/WinStructs.h"

class CWnd;

enum class ShowState { Normal, Minimized, Maximized };

struct WindowRecord {
  HWND handle = nullptr;
  std::thread::id thread;       // the thread whose queue gets its posted messages
  std::string className;
  WNDPROC classProc = nullptr;  // the class's own procedure (default processing)
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;                  // control id of a child window
  HWND parent = nullptr;
  std::vector<HWND> children;   // z-order = creation order
  std::string text;
  RECT rect;                    // parent client coordinates for children, screen for top-level
  RECT insets;                  // non-client thickness on each side, fixed at the last placement
  bool visible = false;
  bool enabled = true;
  ShowState showState = ShowState::Normal;
  RECT normalRect;              // the restored rectangle, kept while minimised or maximised
  bool restoreToMaximized = false;  // minimised from maximised: SW_RESTORE maximises again
  HFONT font = nullptr;
  HFONT ownedFont = nullptr;    // a dialog's own font, deleted with it
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  HMENU menu = nullptr;         // the menu bar of a top-level window
  HMENU systemMenu = nullptr;
  bool needsPaint = false;      // the update (invalid) flag
  bool needsErase = false;
  unsigned paints = 0;          // BeginPaint calls so far
  bool destroying = false;
  LONG_PTR userData = 0;
  CWnd* object = nullptr;       // the C++ window object that handles its messages
  ControlState control;
  // Dialog state.
  bool isDialog = false;
  bool inModalLoop = false;
  bool dialogEnded = false;
  int dialogResult = -1;
};
