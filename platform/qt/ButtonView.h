// "Button": a QPushButton, a QCheckBox (BS_CHECKBOX, BS_AUTOCHECKBOX) or a
// QGroupBox frame (BS_GROUPBOX). A click goes to the model as the user's
// click (InjectButtonClick); the model's caption and check come back.
// Owner-drawn buttons are BitmapButtonView's.
#pragma once

#include "platform/qt/WindowView.h"

class QAbstractButton;
class QGroupBox;

class ButtonView : public WindowView {
 public:
  ButtonView(HWND hwnd, ViewHost& host, QWidget* parent, DWORD style);

 protected:
  void ApplyStyle(const WindowRecord& record) override;
  void ApplyText(const WindowRecord& record) override;
  void ApplyControlState(const WindowRecord& record) override;

 private:
  QAbstractButton* button_ = nullptr;
  QGroupBox* group_ = nullptr;
};
