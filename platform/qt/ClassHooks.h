// The Qt backend's part in the default processing of the built-in window
// classes. While installed, every class procedure ("Window", dialogs and the
// six controls) runs through a hook that first lets Qt do what only the
// widget can:
//  - a key message that came from Qt and reached the default processing goes
//    back to its widget (KeyRouter) instead of the model's own key handling;
//    Alt+F4 closes the top-level window (SC_CLOSE) and Alt+Space opens its
//    system menu, as a window's default processing does;
//  - WM_CHAR: Qt types into edits itself, so the model's typing is skipped for
//    windows Qt draws;
//  - the user's typing into an edit continues its typing run (TypingRun);
//  - SC_MOVE and SC_SIZE start the window manager's move or resize.
// Windows Qt does not draw go straight to the class procedure.
#pragma once

#include "platform/core/WinStructs.h"

class ClassHookTarget {
 public:
  virtual ~ClassHookTarget() = default;
  virtual bool DrawsWindow(HWND hwnd) = 0;
  virtual bool HandKeyOn(HWND hwnd, UINT message, WPARAM virtualKey) = 0;
  virtual void ShowSystemMenu(HWND topLevel) = 0;
  virtual void StartUserMove(HWND topLevel) = 0;
  virtual void StartUserResize(HWND topLevel) = 0;
  // Around the model's handling of the user's typing: the text and caret
  // the widget has are the user's, not to be set back from the model.
  virtual void UserEditing(HWND edit, bool editing) = 0;
};

void InstallClassHooks(ClassHookTarget* target);
void RemoveClassHooks();
