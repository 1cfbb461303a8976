// "ListBox" as a QListWidget. The model's selection is the current row, kept
// in view; a click on a row is the user's pick (InjectListSelect).
#pragma once

#include "platform/qt/WindowView.h"

class QListWidget;

class ListBoxView : public WindowView {
 public:
  ListBoxView(HWND hwnd, ViewHost& host, QWidget* parent);

 protected:
  void ApplyControlState(const WindowRecord& record) override;
  void ApplyColors(const ControlColors& colors) override;

 private:
  QListWidget* list_;
};
