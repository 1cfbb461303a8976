// The refresh after every change of cue file: opened, shut or re-read.
#include "platform/core/WinMessages.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::AfterCueFileChange() {
  UpdateStatusTexts();
  RefreshShutItems();
  ShowCueControls();
  RefreshCueView();
  ResetRun();
  UpdateTimerButton();
  // Lay the controls out again for what is shown now.
  RECT client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}
