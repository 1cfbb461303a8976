// "msctls_updown32": two arrow buttons side by side (UDS_HORZ) or one above
// the other. A click on an arrow goes to the model as the user's step
// (InjectUpDownClick): +1 for the right or upper arrow, -1 for the other, or
// the reverse when the range runs downwards; holding an arrow repeats it.
#pragma once

#include "platform/qt/WindowView.h"

class QToolButton;

class UpDownView : public WindowView {
 public:
  UpDownView(HWND hwnd, ViewHost& host, QWidget* parent);

 protected:
  void ApplyStyle(const WindowRecord& record) override;
  void ApplyGeometry(const WindowRecord& record) override;

 private:
  void Step(bool up);
  void PlaceArrows();

  QToolButton* down_;
  QToolButton* up_;
  bool horizontal_ = false;
};

// The delta of a click on the up (or right) arrow, or the down (or left) one.
int UpDownDelta(const UpDownState& state, bool upArrow);
