// The prompter output: a window of its own for whoever reads the cues live,
// showing what the cue box shows (the countdown included), large and clean.
// Full-screen and frameless on a screen of the operator's choosing, or a
// normal resizable window when there is only one screen. It never becomes
// the active window and never takes the keyboard focus, so every key stays
// with the main window.
//
// The main window feeds it from the same calls that fill the cue box and the
// clock (CVeltaDlg::ShowInCueBox, UpdateClock); it keeps nothing of the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Afx.h"
#include "ui/OutputChoices.h"

class COutputWindow : public CWnd {
 public:
  // `closedByUser`: the window manager's close box of the windowed form.
  explicit COutputWindow(std::function<void()> closedByUser) : closedByUser_(std::move(closedByUser)) {}
  ~COutputWindow() override;

  // Opens it on the chosen screen (ChooseOutputScreen) with the look of
  // `choices`; `mainWindow` is the operator's window, which it avoids.
  // Returns the name of the screen it went on (empty: it could not open).
  std::string Open(const OutputChoices& choices, const RECT& mainWindow);
  void Close();
  bool IsOpen() const { return m_hWnd != nullptr; }

  void ApplyLook(const OutputChoices& choices);
  void ShowText(const std::string& text, bool greyed, const std::string& next);
  void ShowClock(const std::string& clock);
  void SetScript(std::vector<std::string> texts);

  void OnClose();

 protected:
  const DispatchTable* GetDispatchTable() const override;

 private:
  std::function<void()> closedByUser_;
};
