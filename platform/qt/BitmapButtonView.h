// An owner-drawn button (BS_OWNERDRAW), as the bitmap button: it shows the
// button's image (BM_GETIMAGE) at its top left corner, unscaled, and a click
// goes to the model as the user's click.
#pragma once

#include "platform/qt/WindowView.h"

class ImageButton;

class BitmapButtonView : public WindowView {
 public:
  BitmapButtonView(HWND hwnd, ViewHost& host, QWidget* parent);

 protected:
  void ApplyText(const WindowRecord& record) override;
  void ApplyControlState(const WindowRecord& record) override;

 private:
  ImageButton* button_;
};
