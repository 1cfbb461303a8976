// The operator's keys: every keyboard message for the main window or any of
// its controls passes here before it is dispatched.
#include <string>

#include "movie/RendererSelection.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/ModifierKeys.h"
#include "run/RunLog.h"
#include "ui/OperatorMessage.h"
#include "ui/VeltaDlg.h"

int ModifierKeys = 0;

namespace {
constexpr const char* RendererHelp =
    "\r\rF2 to set free selection\rF3 to set VMR7Windowed\rF4 to set VMR7Windowless\rF5 to set VMR9\rF6 to set EVR"
    "\rF7 to set *1\rF8 to set *2";

// An edit field the operator can type into (the movie time field).
bool FocusIsOnTextField() {
  const HWND focus = ::GetFocus();
  return focus != nullptr && GetClassNameOf(focus) == WC_EDIT && (GetWindowLong(focus, GWL_STYLE) & ES_READONLY) == 0;
}

bool CtrlShiftHeld() {
  return ModifierKeys == (ModifierCtrl | ModifierShift);
}
}  // namespace

BOOL CVeltaDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYUP) {
    if (msg->wParam == VK_SHIFT) ModifierKeys &= ~ModifierShift;
    if (msg->wParam == VK_CONTROL) ModifierKeys &= ~ModifierCtrl;
  } else if (msg->message == WM_KEYDOWN) {
    const UINT key = static_cast<UINT>(msg->wParam);
    switch (key) {
      case VK_RETURN:
        // Enter in the movie time field commits the typed time: the field
        // loses the focus, and losing it applies the time.
        if (::GetFocus() != nullptr && ::GetFocus() == ItemOf(*this, IDC_MOVIE_TIME)) {
          SetFocus();
          return TRUE;
        }
        if (OnOverviewEnter()) return TRUE;
        break;
      case VK_SHIFT:
        ModifierKeys |= ModifierShift;
        break;
      case VK_CONTROL:
        ModifierKeys |= ModifierCtrl;
        break;
      case VK_ESCAPE:
        StopByOperator("key");
        return TRUE;
      case VK_RIGHT:
      case VK_UP:
        StepCue(cueList.current + 1);
        return TRUE;
      case VK_LEFT:
      case VK_DOWN:
        StepCue(cueList.current - 1);
        return TRUE;
      // Presenter clickers and foot pedals send Page Down to go on and Page
      // Up to go back.
      case VK_NEXT:
        StepCue(cueList.current + 1);
        return TRUE;
      case VK_PRIOR:
        StepCue(cueList.current - 1);
        return TRUE;
      // Home and End jump to the first and the last cue, except in a field
      // being typed into, where they move the caret.
      case VK_HOME:
      case VK_END:
        if (FocusIsOnTextField()) break;
        StepCue(key == VK_HOME ? 0 : cueList.count - 1);
        return TRUE;
      case 'G':
        // Ctrl+G: go to a cue by number or time.
        if (GetKeyState(VK_CONTROL) < 0) {
          OnGoToCueCommand();
          return TRUE;
        }
        break;
      case VK_F1:
        if (CtrlShiftHeld()) {
          ShowRendererInfo();
          ModifierKeys = 0;
        }
        break;
      case VK_F2:
      case VK_F3:
      case VK_F4:
      case VK_F5:
      case VK_F6:
      case VK_F7:
      case VK_F8:
        if (CtrlShiftHeld()) {
          ChooseRenderer(key);
          ModifierKeys = 0;
        }
        break;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

// Escape: a countdown or a run stops on the current cue; when ready, the
// movie goes back to the cue's start point. `reason` goes into the run log.
void CVeltaDlg::StopByOperator(const char* reason) {
  runStopReason = reason;
  ResetRun();
  RefreshCueView();
}

// Steps to cue `next` when it exists; a step stops any countdown or run.
void CVeltaDlg::StepCue(int next) {
  if (next < 0 || next >= cueList.count) return;
  SendItem(*this, IDC_CUE_SPIN, UDM_SETPOS32, 0, next + 1);
  if (runState == RunState::Countdown || runState == RunState::Running) {
    if (runLog) runLog->Step(cueList.current + 1, next + 1, GetTickCount());
    runStopReason = "step";
  }
  cueList.current = next;
  ResetRun();
  RefreshCueView();
}

void CVeltaDlg::ShowRendererInfo() {
  std::string text;
  if (player) {
    char name[256] = "";
    player->GetRendererName(name);
    name[sizeof name - 1] = '\0';
    text = std::string("Video Renderer:") + name + "\r(" + DescribeRendererSelection() + ")";
  } else {
    text = std::string("No Video Renderer loaded\r(") + DescribeRendererSelection() + ")";
  }
  text += RendererHelp;
  ShowOperatorMessage(text.c_str());
}

// F2..F6 pick the renderer mode, F7 and F8 the double open; the choice
// applies from the next movie opened.
void CVeltaDlg::ChooseRenderer(UINT key) {
  if (key >= VK_F2 && key <= VK_F6) {
    RendererMode = static_cast<int>(key - VK_F2);
  } else if (key == VK_F7) {
    DoubleOpen = false;
  } else if (key == VK_F8) {
    DoubleOpen = true;
  }
  ShowOperatorMessage(DescribeRendererSelection());
}
