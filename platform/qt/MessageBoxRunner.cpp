/*
 * Turns a message box request into a modal QMessageBox and the pressed button into the model's
 * answer. MessageBoxShapeOf derives the buttons, default, escape button and icon from the type
 * bits, RunQtMessageBox builds and runs a box of that shape, and MessageBoxResultOf maps the
 * button back. The box runs its own event loop between the pump's EnterQtModalLoop and
 * LeaveQtModalLoop. Box and owner are both held by QPointer, because either may be gone when that
 * loop ends.
 */
#include "platform/qt/MessageBoxRunner.h"

#include <QPointer>
#include <QWindow>

#include "platform/core/MessageBox.h"
#include "platform/core/WinMessages.h"
#include "platform/qt/EventPump.h"
#include "platform/qt/ModelText.h"
#include "platform/qt/QtModalOwner.h"

namespace {

// A type carries buttons, icon and default button in separate hex digits: 0x124 splits into 0x4,
// 0x20 and 0x100.
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_RETRYCANCEL = 0x00000005;

}  // namespace

MessageBoxShape MessageBoxShapeOf(UINT type) {
  MessageBoxShape shape;
  // The order of this list matters: the default button is picked from it by position, which the
  // flag set in shape.buttons could not tell.
  QList<QMessageBox::StandardButton> order;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MB_ABORTRETRYIGNORE: order = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    case MB_YESNOCANCEL: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case MB_RETRYCANCEL: order = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: order = {QMessageBox::Ok}; break;
  }
  for (QMessageBox::StandardButton button : order) shape.buttons |= button;
  // MB_DEFBUTTON1..3 pick the first, second or third button.
  const qsizetype defaultIndex = static_cast<qsizetype>((type & MB_DEFMASK) >> 8);
  // 0x100 gives index 1, the second button. An index past the end, such as 2 from 0x200 with only
  // OK and Cancel, falls back to the first button.
  shape.defaultButton = order.value(defaultIndex < order.size() ? defaultIndex : 0);
  if (order.contains(QMessageBox::Cancel)) {
    shape.escapeButton = QMessageBox::Cancel;
  } else if (order.size() == 1) {
    shape.escapeButton = QMessageBox::Ok;
  } else {
    shape.escapeButton = QMessageBox::NoButton;  // Yes/No and Abort/Retry/Ignore need an answer
  }
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: shape.icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: shape.icon = QMessageBox::Question; break;
    case MB_ICONWARNING: shape.icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: shape.icon = QMessageBox::Information; break;
    default: shape.icon = QMessageBox::NoIcon; break;
  }
  return shape;
}

int MessageBoxResultOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
  }
}

int RunQtMessageBox(const MessageBoxRequest& request, QWidget* owner, EventPump& pump) {
  const MessageBoxShape shape = MessageBoxShapeOf(request.type);
  // No Qt parent: core work inside the box may destroy the owner's window.
  QPointer<QMessageBox> box = new QMessageBox();
  box->setWindowTitle(FromModelText(request.caption));
  box->setTextFormat(Qt::PlainText);
  box->setText(WithLineBreaks(FromModelText(request.text)));
  box->setIcon(shape.icon);
  box->setStandardButtons(shape.buttons);
  box->setDefaultButton(shape.defaultButton);
  if (shape.escapeButton != QMessageBox::NoButton) box->setEscapeButton(shape.escapeButton);
  const QPointer<QWidget> ownerWindow(owner);  // core work inside may destroy it
  PrepareModalWindow(box.data(), owner);
  pump.EnterQtModalLoop();
  box->exec();
  pump.LeaveQtModalLoop();
  ReturnToOwner(ownerWindow.data());
  if (box.isNull()) return IDCANCEL;
  const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
  // With no clicked button the escape button answers; where that is NoButton as well, the default
  // case of MessageBoxResultOf gives IDCANCEL.
  const int result = pressed == QMessageBox::NoButton ? MessageBoxResultOf(shape.escapeButton)
                                                      : MessageBoxResultOf(pressed);
  // The box has no parent to delete it, so it goes here, after the last look at its buttons.
  delete box.data();
  return result;
}
