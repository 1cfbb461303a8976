/*
 * Runs a nested message loop for a window, and records the end of a dialog in its window record.
 * The condition is tested before each message, so the loop stops with later messages still queued
 * for the outer loop.
 */
#include "platform/core/ModalLoop.h"

#include "platform/core/Backend.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/WinMessages.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowTable.h"

bool RunModalLoop(HWND window, const std::function<bool()>& done) {
  while (!done() && IsWindow(window)) {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (!PreTranslateThroughParents(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return true;
}

BOOL EndDialog(HWND dialog, int result) {
  WindowRecord* record = FindWindowRecord(dialog);
  if (record == nullptr) return FALSE;
  record->dialogEnded = true;
  record->dialogResult = result;
  if (!record->inModalLoop) ShowWindow(dialog, SW_HIDE);
  // A loop blocked in WaitMessage has to come round again before it can test its condition.
  CurrentBackend().Wake();
  return TRUE;
}
