// The refresh after every change of cue file: opened, shut or re-read.
#include "platform/core/WinMessages.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::AfterCueFileChange() {
  SendScriptToOutput();
  RefreshOverviewRows();
  UpdateStatusTexts();
  RefreshShutItems();
  ShowCueControls();
  // A load or re-read makes the first cue current: the spinner's number
  // follows, so that its next click steps from the cue on show.
  SendItem(*this, IDC_CUE_SPIN, UDM_SETPOS32, 0, cueList.current + 1);
  RefreshCueView();
  ResetRun();
  UpdateTimerButton();
  // Lay the controls out again for what is shown now.
  RECT client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}
