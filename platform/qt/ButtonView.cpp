/*
 * Shows a model button as one of three Qt widgets, chosen once from the style at construction.
 * Just one of button_ and group_ is set, and the Apply methods rely on that to pick their target.
 * Clicks travel to the model, and a later recheck brings the widget back in line with it.
 */
#include "platform/qt/ButtonView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "platform/core/Input.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/qt/ModelText.h"

namespace {

bool IsCheckBox(DWORD style) {
  // The type is a number in the low bits, not a set of flags: a group box (7) contains the bits of
  // an automatic check box (3), so the whole masked value is compared.
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

}  // namespace

ButtonView::ButtonView(HWND hwnd, ViewHost& host, QWidget* parent, DWORD style) : WindowView(hwnd, host) {
  if ((style & BS_TYPEMASK) == BS_GROUPBOX) {
    group_ = new QGroupBox(parent);
    group_->setFocusPolicy(Qt::NoFocus);
    SetWidget(group_);
    // button_ stays null from here on; a frame has no click to connect.
    return;
  }
  if (IsCheckBox(style)) {
    button_ = new QCheckBox(parent);
  } else {
    button_ = new QPushButton(parent);
  }
  button_->setFocusPolicy(Qt::ClickFocus);
  QObject::connect(button_, &QAbstractButton::clicked, button_, [this] {
    InjectButtonClick(Handle());
    // The model decides the check; a click it refused shows its old state.
    Host().RecheckLater(Handle());
  });
  SetWidget(button_);
}

void ButtonView::ApplyStyle(const WindowRecord& record) {
  // The cast gives null for a check box and for the null button_ of a group box, so both are
  // skipped.
  if (auto* push = qobject_cast<QPushButton*>(button_)) {
    push->setDefault((record.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
  }
}

void ButtonView::ApplyText(const WindowRecord& record) {
  const QString text = FromModelText(record.text);
  if (group_ != nullptr) {
    group_->setTitle(text);
  } else if (button_->text() != text) {
    button_->setText(text);
  }
}

void ButtonView::ApplyControlState(const WindowRecord& record) {
  auto* check = qobject_cast<QCheckBox*>(button_);
  if (check == nullptr) return;
  // setChecked does not emit clicked, so applying the model's state is not sent back as a user
  // click. Any state but BST_CHECKED shows as unchecked.
  check->setChecked(record.control.button.check == BST_CHECKED);
}
