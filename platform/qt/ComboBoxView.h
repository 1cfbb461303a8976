// "ComboBox" (a drop-down list): a QComboBox with the model's items and
// selection. The user's pick goes to the model (InjectComboSelect).
#pragma once

#include "platform/qt/WindowView.h"

class QComboBox;

class ComboBoxView : public WindowView {
 public:
  ComboBoxView(HWND hwnd, ViewHost& host, QWidget* parent);

 protected:
  void ApplyControlState(const WindowRecord& record) override;
  void ApplyColors(const ControlColors& colors) override;

 private:
  QComboBox* combo_;
};
