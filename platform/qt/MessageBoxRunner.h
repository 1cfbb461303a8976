// Message boxes as modal QMessageBoxes. The text is plain (a carriage return
// or a line feed breaks the line); the buttons and the icon follow the MB_
// type; Escape answers as the box's cancel (or, with only an OK button, OK).
// The box stays above its owner, and above other windows when the owner
// does. While it is up the core keeps running (EventPump).
#pragma once

#include <QMessageBox>

#include "platform/core/Backend.h"

class EventPump;
class QWidget;

struct MessageBoxShape {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
  QMessageBox::StandardButton escapeButton = QMessageBox::Ok;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

MessageBoxShape MessageBoxShapeOf(UINT type);
// The model's answer (IDOK ...) for a pressed button.
int MessageBoxResultOf(QMessageBox::StandardButton button);

// owner: the owner's Qt window, or nullptr.
int RunQtMessageBox(const MessageBoxRequest& request, QWidget* owner, EventPump& pump);
