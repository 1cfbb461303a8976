// "msctls_trackbar32": a QSlider with the model's range and position
// (TBS_VERT upright, minimum at the top; TBS_NOTICKS without tick marks).
// Every move of the user's (drag, click, wheel, keys Qt handles) goes to the
// model with the slider's new position (InjectTrackbarMove), which tells the
// parent with WM_HSCROLL.
#pragma once

#include "platform/qt/WindowView.h"

class QSlider;

class TrackbarView : public WindowView {
 public:
  TrackbarView(HWND hwnd, ViewHost& host, QWidget* parent);

 protected:
  void ApplyStyle(const WindowRecord& record) override;
  void ApplyControlState(const WindowRecord& record) override;

 private:
  QSlider* slider_;
};
