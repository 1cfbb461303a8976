/*
 * Shows operator messages in a message box, directly or through a sink.
 */
#include "ui/OperatorMessage.h"

#include "platform/core/MessageBox.h"

void ShowOperatorMessage(const char* text) { AfxMessageBox(text, MB_OK); }

CueMessageSink OperatorMessageSink() {
  return [](const char* text) { ShowOperatorMessage(text); };
}
