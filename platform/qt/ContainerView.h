// A child window of a class without a control of its own (a plain "Window",
// a child dialog): an empty widget that holds its children and fills with the
// program's colours.
#pragma once

#include "platform/qt/WindowView.h"

class ContainerView : public WindowView {
 public:
  ContainerView(HWND hwnd, ViewHost& host, QWidget* parent);

 protected:
  void ApplyColors(const ControlColors& colors) override;
};
